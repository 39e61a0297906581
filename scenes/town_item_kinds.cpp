#include "scenes/town_item_kinds.h"

#include <cstdio>

#include "data/item_db.h"
#include "data/sort_orders.h"

namespace {

template <class Record, std::vector<Record> CItemDb::*kList>
int ShopCount(const CItemDb& db) {
  return static_cast<int>((db.*kList).size());
}

template <class Record, std::vector<Record> CItemDb::*kList>
const InventoryRecord& ShopEntry(const CItemDb& db, int index) {
  return (db.*kList)[static_cast<std::size_t>(index)];
}

template <class Record, const Record* (CItemDb::*kFind)(int) const>
const InventoryRecord* FullById(const CItemDb& db, int id) {
  return (db.*kFind)(id);
}

const InventoryRecord* FullItem(const CItemDb& db, int id) { return db.FindItem(id); }

template <class Record>
bool LevelLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  std::snprintf(buffer, size, "LEVEL:%d", static_cast<const Record&>(record).level);
  return true;
}

bool WeaponLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  const auto& weapon = static_cast<const WeaponRecord&>(record);
  std::snprintf(buffer, size, "LEVEL:%d    KP:%d", weapon.level, weapon.keysPerBlow);
  return true;
}

bool ItemLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  const auto& item = static_cast<const ItemRecord&>(record);
  if (item.category != 0) return false;
  std::snprintf(buffer, size, "回復率:%3d%%", item.recoveryRate);
  return true;
}

const TownItemKindRow kKinds[] = {
    {&PlayerData::weapons, &PlayerData::FindOwnedWeapon, ShopCount<WeaponRecord, &CItemDb::shopWeapons>,
     ShopEntry<WeaponRecord, &CItemDb::shopWeapons>, FullById<WeaponRecord, &CItemDb::FindWeaponById>,
     OwnedWeaponPriceGreater, WeaponLine},
    {&PlayerData::gloves, &PlayerData::FindOwnedGlove, ShopCount<GloveRecord, &CItemDb::shopGloves>,
     ShopEntry<GloveRecord, &CItemDb::shopGloves>, FullById<GloveRecord, &CItemDb::FindGloveById>,
     OwnedGlovePriceGreater, LevelLine<GloveRecord>},
    {&PlayerData::staves, &PlayerData::FindOwnedStaff, ShopCount<StaffRecord, &CItemDb::shopStaves>,
     ShopEntry<StaffRecord, &CItemDb::shopStaves>, FullById<StaffRecord, &CItemDb::FindStaffById>,
     OwnedStaffPriceGreater, LevelLine<StaffRecord>},
    // Armour is kept dearest first by the comparison the gloves use.
    {&PlayerData::armors, &PlayerData::FindOwnedArmor, ShopCount<ArmorRecord, &CItemDb::shopArmors>,
     ShopEntry<ArmorRecord, &CItemDb::shopArmors>, FullById<ArmorRecord, &CItemDb::FindArmorById>,
     OwnedGlovePriceGreater, LevelLine<ArmorRecord>},
    {&PlayerData::items, &PlayerData::HasItem, ShopCount<ItemRecord, &CItemDb::shopItems>,
     ShopEntry<ItemRecord, &CItemDb::shopItems>, FullItem, LessByTwoKeys, ItemLine},
};

}  // namespace

const TownItemKindRow& TownItemKind(int kind) { return kKinds[kind]; }

const InventoryRecord* WornWeapon(const PlayerData& party, int member) {
  const CharacterRecord& m = party.members[member];
  switch (member) {
    case 0: return m.weapon;
    case 1: return m.glove;
    case 2: return m.staff;
    default: return nullptr;
  }
}

void SetWornWeapon(PlayerData& party, int member, const InventoryRecord* record) {
  CharacterRecord& m = party.members[member];
  switch (member) {
    case 0: m.weapon = static_cast<const WeaponRecord*>(record); break;
    case 1: m.glove = static_cast<const GloveRecord*>(record); break;
    case 2: m.staff = static_cast<const StaffRecord*>(record); break;
    default: break;
  }
}
