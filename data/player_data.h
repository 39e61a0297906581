// The party's persistent state: three members, the formation, everything owned, money,
// the four skill-key unlocks and the deepest floor reached.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/item_records.h"

// One owned weapon, glove, staff, armour or item. `record` points into the item
// database's full table of the list that holds the entry (never a shop copy).
struct InventoryEntry {
  const InventoryRecord* record = nullptr;
  int count = 0;

  template <class T>
  const T* As() const { return static_cast<const T*>(record); }
};

struct AccessoryEntry {
  const AccessoryRecord* record = nullptr;
  int count = 0;
  int equipped = 0;  // 1 while some member wears this accessory
};

struct CharacterRecord {
  int kind = 0;  // 0 blade, 1 fist, 2 magic
  std::string name;
  int maxHp = 0;
  int hp = 0;
  int exp = 0;
  int nextLevelExp = 0;
  int levelStartExp = 0;
  int expBase = 0;
  int level = 0;
  int attack = 0;
  int magic = 0;
  int physicalDefence = 0;
  int magicDefence = 0;
  // The slot a member uses is chosen by its place in `members`, not by `kind`.
  const WeaponRecord* weapon = nullptr;
  const GloveRecord* glove = nullptr;
  const StaffRecord* staff = nullptr;
  const ArmorRecord* armor = nullptr;
  const AccessoryRecord* accessory = nullptr;
  int knockedOut = 0;
  int knockOutFrames = 0;
  float hpGrowth = 0.0f;
  float expRatio = 0.0f;
  float attackGrowth = 0.0f;
  float magicGrowth = 0.0f;
  float physicalDefenceGrowth = 0.0f;
  float magicDefenceGrowth = 0.0f;
  int autoHitsMax = 0;
  int autoHitsMin = 0;
  int autoHitsCurve = 0;
  std::string description;

  // nextLevelExp and levelStartExp from expBase, expRatio and level (a geometric series
  // whose first step is expBase); exp is left alone.
  void UpdateExpThresholds();
};

struct PlayerData {
  CharacterRecord members[3];
  std::vector<int> formation;  // member indices in place order: front, middle, back
  int memberFlags[6] = {0, 0, 0, 0, 0, 0};
  std::vector<InventoryEntry> weapons;
  std::vector<InventoryEntry> gloves;
  std::vector<InventoryEntry> staves;
  std::vector<InventoryEntry> armors;
  std::vector<AccessoryEntry> accessories;
  std::vector<InventoryEntry> wearableArmors;  // rebuilt by ListArmorsFor
  std::vector<InventoryEntry> items;
  std::unordered_map<int, const ItemRecord*> keys;  // key items held, by item id
  int accessoryFlag = 0;
  int gold = 0;
  bool skillKeys[4] = {false, false, false, false};  // A, S, D, F
  int deepestFloor = 0;

  bool HasItem(int id) const;
  bool FindOwnedWeapon(int id) const;
  bool FindOwnedGlove(int id) const;
  bool FindOwnedStaff(int id) const;
  bool FindOwnedArmor(int id) const;
  // Copies of the owned armour entries wearable by member `kind` (wearer == kind or 3),
  // in the order of `armors`; valid until the next call or a change of `armors`.
  std::vector<InventoryEntry>& ListArmorsFor(int kind);
};
