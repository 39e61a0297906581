// The records of the six equipment and item tables (Weapon, Glove, Staff, Armor,
// Accessories and Item.csv). The full tables never change after loading, so pointers to
// their records stay valid for the whole run.
#pragma once

#include <string>

struct SkillRecord;

// What the party's owned lists point to: the part that weapons, gloves, staves, armour
// and items share. An InventoryEntry knows from its list which record type it holds.
struct InventoryRecord {
  int id = 0;
  std::string name;
  std::string description;
  int listed = 0;   // not 0: sold in the shop
  int sortKey = 0;  // the shop price and the sort key
};

struct WeaponRecord : InventoryRecord {
  int attack = 0;
  int keysPerBlow = 0;
  int level = 0;
  SkillRecord* skill = nullptr;
  int sound = -1;
};

struct GloveRecord : InventoryRecord {
  int attack = 0;
  int level = 0;
  SkillRecord* skill = nullptr;
  SkillRecord* tripleSkill = nullptr;
};

struct StaffRecord : InventoryRecord {
  int magic = 0;
  int unused3 = 0;  // column 3, which nothing reads
  int level = 0;
  // The spells of the attributes 無, 火, 氷 and 雷, in that order.
  SkillRecord* spellSkills[4] = {nullptr, nullptr, nullptr, nullptr};
  int sound = -1;
};

struct ArmorRecord : InventoryRecord {
  int wearer = 0;  // 0 fencer, 1 fighter, 2 mage, 3 anyone
  int defence = 0;
  int magicDefence = 0;
  int level = 0;
  SkillRecord* skill = nullptr;
};

struct AccessoryRecord {
  int id = 0;
  int kind = 0;  // 0 attack bonus, 1 defence bonus, 3 analyse command
  int values[4] = {0, 0, 0, 0};  // columns 3 to 6
  int targetShift = 0;
  int dashBonus = 0;
  int unfilled = 0;
  std::string name;
  std::string description;
  int analyse = 0;
};

struct ItemRecord : InventoryRecord {
  int category = 0;  // 0 heal, 1 escape, 2 key, 3 skill key
  int recoveryRate = 0;
  int value4 = 0;
  int skillKeySlot = 0;
  int sortFirst = 0;
  int sortSecond = 0;
};
