/*
 * Maps members 0, 1 and 2 to their weapon slot and owned list, and changes what they wear. Weapon
 * and armour changes swap a record pointer and report whether anything changed. Accessory changes
 * also rerun the worn marks, and putting one on reruns the analyse flag too. A member outside 0 to
 * 2 changes nothing.
 */
#include "data/equipment_changes.h"

#include "data/accessory_marks.h"

namespace {

// A lasting empty list, since OwnedWeapons returns a reference.
const std::vector<InventoryEntry> kNoEntries;

// Null on either side never matches, so an empty slot takes any record.
bool SameId(const InventoryRecord* worn, const InventoryRecord* candidate) {
  return worn != nullptr && candidate != nullptr && worn->id == candidate->id;
}

}  // namespace

const InventoryRecord* WornWeapon(const PlayerData& party, int member) {
  if (member < 0 || member > 2) return nullptr;
  const CharacterRecord& m = party.members[member];
  switch (member) {
    case 0: return m.weapon;
    case 1: return m.glove;
    default: return m.staff;
  }
}

void SetWornWeapon(PlayerData& party, int member, const InventoryRecord* record) {
  if (member < 0 || member > 2) return;
  CharacterRecord& m = party.members[member];
  switch (member) {
    // The record must be of the slot's kind, such as an entry of OwnedWeapons for the same member;
    // static_cast checks nothing.
    case 0: m.weapon = static_cast<const WeaponRecord*>(record); break;
    case 1: m.glove = static_cast<const GloveRecord*>(record); break;
    default: m.staff = static_cast<const StaffRecord*>(record); break;
  }
}

const std::vector<InventoryEntry>& OwnedWeapons(const PlayerData& party, int member) {
  switch (member) {
    case 0: return party.weapons;
    case 1: return party.gloves;
    case 2: return party.staves;
    default: return kNoEntries;
  }
}

bool EquipWeapon(PlayerData& party, int member, const InventoryRecord* record) {
  if (record == nullptr || SameId(WornWeapon(party, member), record)) return false;
  SetWornWeapon(party, member, record);
  return true;
}

bool EquipArmor(PlayerData& party, int member, const ArmorRecord* record) {
  if (member < 0 || member > 2 || record == nullptr) return false;
  CharacterRecord& m = party.members[member];
  if (SameId(m.armor, record)) return false;
  m.armor = record;
  return true;
}

bool WearAccessory(PlayerData& party, int member, std::size_t entry) {
  if (member < 0 || member > 2 || entry >= party.accessories.size()) return false;
  AccessoryEntry& chosen = party.accessories[entry];
  // A marked entry is already worn by someone, so it cannot go on a second member.
  if (chosen.equipped || chosen.record == nullptr) return false;
  party.members[member].accessory = chosen.record;
  chosen.equipped = 1;
  // The chosen entry is marked first so that pass 0 keeps its mark; the member's previous
  // accessory, now worn by one fewer member, loses a surplus mark.
  MarkWornAccessories(party);
  UpdateAccessoryFlag(party);
  return true;
}

bool TakeOffAccessory(PlayerData& party, int member) {
  if (member < 0 || member > 2) return false;
  CharacterRecord& wearer = party.members[member];
  if (wearer.accessory == nullptr) return false;
  bool owned = false;
  for (const AccessoryEntry& e : party.accessories) owned = owned || (e.record && e.record->id == wearer.accessory->id);
  if (owned) wearer.accessory = nullptr;
  party.accessoryFlag = 0;
  MarkWornAccessories(party);
  return true;
}

// The returned pointer lives only as long as the record's name.
const char* SlotName(const InventoryRecord* record) { return record ? record->name.c_str() : "装備無し"; }
const char* SlotName(const AccessoryRecord* record) { return record ? record->name.c_str() : "装備無し"; }
