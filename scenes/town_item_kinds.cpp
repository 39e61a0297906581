/*
 * Builds the table of five kind rows that TownItemKind returns, in the order of the KIND_
 * constants. Each row ties a party list and its ownership test to a shop list in the item
 * database. It also carries a lookup of the full record by id, the price order for the owned list
 * and the writer of the DATA line. Small templates turn a CItemDb member list or finder into plain
 * function pointers, so every row has the same shape and callers can treat the five kinds alike.
 */
#include "scenes/town_item_kinds.h"

#include "data/item_db.h"
#include "data/item_info_lines.h"
#include "data/sort_orders.h"

namespace {

// Templated on a member pointer so that each shop list gets its own capture-free function matching
// the row's plain function-pointer type.
template <class Record, std::vector<Record> CItemDb::*kList>
int ShopCount(const CItemDb& db) {
  return static_cast<int>((db.*kList).size());
}

// Returns the shop copy through its InventoryRecord base; the index is not checked here, and
// DrawShopListText stops at ShopCount.
template <class Record, std::vector<Record> CItemDb::*kList>
const InventoryRecord& ShopEntry(const CItemDb& db, int index) {
  return (db.*kList)[static_cast<std::size_t>(index)];
}

template <class Record, const Record* (CItemDb::*kFind)(int) const>
const InventoryRecord* FullById(const CItemDb& db, int id) {
  return (db.*kFind)(id);
}

const InventoryRecord* FullItem(const CItemDb& db, int id) { return db.FindItem(id); }

const TownItemKindRow kKinds[] = {
    {&PlayerData::weapons, &PlayerData::FindOwnedWeapon, ShopCount<WeaponRecord, &CItemDb::shopWeapons>,
     ShopEntry<WeaponRecord, &CItemDb::shopWeapons>, FullById<WeaponRecord, &CItemDb::FindWeaponById>,
     OwnedWeaponPriceGreater, WeaponInfoLine},
    {&PlayerData::gloves, &PlayerData::FindOwnedGlove, ShopCount<GloveRecord, &CItemDb::shopGloves>,
     ShopEntry<GloveRecord, &CItemDb::shopGloves>, FullById<GloveRecord, &CItemDb::FindGloveById>,
     OwnedGlovePriceGreater, GloveInfoLine},
    {&PlayerData::staves, &PlayerData::FindOwnedStaff, ShopCount<StaffRecord, &CItemDb::shopStaves>,
     ShopEntry<StaffRecord, &CItemDb::shopStaves>, FullById<StaffRecord, &CItemDb::FindStaffById>,
     OwnedStaffPriceGreater, StaffInfoLine},
    // Armour is kept dearest first by the comparison the gloves use.
    {&PlayerData::armors, &PlayerData::FindOwnedArmor, ShopCount<ArmorRecord, &CItemDb::shopArmors>,
     ShopEntry<ArmorRecord, &CItemDb::shopArmors>, FullById<ArmorRecord, &CItemDb::FindArmorById>,
     OwnedGlovePriceGreater, ArmorInfoLine},
    {&PlayerData::items, &PlayerData::HasItem, ShopCount<ItemRecord, &CItemDb::shopItems>,
     ShopEntry<ItemRecord, &CItemDb::shopItems>, FullItem, LessByTwoKeys, ItemInfoLine},
};

}  // namespace

// Only 0 to 4 index a row; kind is not range-checked.
const TownItemKindRow& TownItemKind(int kind) { return kKinds[kind]; }
