/*
 * Loads every equipment and item table into the one global database. From each table except the
 * accessories it builds a shop list of the listed records in sort order. Get lookups go by
 * position in the table, while Find lookups go by id, and the first record with that id wins.
 */
#include "data/item_db.h"

#include <algorithm>

#include "data/item_schema.h"
#include "data/sort_orders.h"

CItemDb g_ItemDb;

namespace {

template <class Record, class Less>
void ListShop(const std::vector<Record>& table, std::vector<Record>& shop, Less less) {
  shop.clear();
  for (const Record& record : table)
    if (record.listed != 0) shop.push_back(record);
  // std::sort is not stable, so records the comparison ranks equal may come in any order.
  std::sort(shop.begin(), shop.end(), less);
}

template <class Record>
const Record* AtPosition(const std::vector<Record>& table, int index, const Record** out) {
  const Record* record =
      index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
  if (out != nullptr) *out = record;
  return record;
}

template <class Record>
const Record* FirstWithId(const std::vector<Record>& table, int id) {
  // A linear search in which the earlier record wins when ids repeat.
  for (const Record& record : table)
    if (record.id == id) return &record;
  return nullptr;
}

}  // namespace

void CItemDb::LoadAll() {
  const TableLinks links{.skills = skillTable, .sounds = seTable};
  LoadRecords(kWeaponTable, links, weapons);
  ListShop(weapons, shopWeapons, WeaponPriceLess);
  LoadRecords(kGloveTable, links, gloves);
  ListShop(gloves, shopGloves, GlovePriceLess);
  LoadRecords(kStaffTable, links, staves);
  ListShop(staves, shopStaves, StaffPriceLess);
  LoadRecords(kArmorTable, links, armors);
  ListShop(armors, shopArmors, ArmorSortLess);
  LoadRecords(kAccessoryTable, links, accessories);
  LoadRecords(kItemTable, links, items);
  ListShop(items, shopItems, ItemSortLess);
}

// The position is the table index, not the id.
const WeaponRecord* CItemDb::GetWeapon(int index, const WeaponRecord** out) const { return AtPosition(weapons, index, out); }
const GloveRecord* CItemDb::GetGlove(int index, const GloveRecord** out) const { return AtPosition(gloves, index, out); }
const StaffRecord* CItemDb::GetStaff(int index, const StaffRecord** out) const { return AtPosition(staves, index, out); }
const ArmorRecord* CItemDb::GetArmor(int index, const ArmorRecord** out) const { return AtPosition(armors, index, out); }

const WeaponRecord* CItemDb::FindWeaponById(int id) const { return FirstWithId(weapons, id); }
const GloveRecord* CItemDb::FindGloveById(int id) const { return FirstWithId(gloves, id); }
const StaffRecord* CItemDb::FindStaffById(int id) const { return FirstWithId(staves, id); }
const ArmorRecord* CItemDb::FindArmorById(int id) const { return FirstWithId(armors, id); }

const AccessoryRecord* CItemDb::FindAccessory(int id, const AccessoryRecord** out) const {
  const AccessoryRecord* record = FirstWithId(accessories, id);
  // Unlike the Get lookups, a failed find leaves *out as it was.
  if (record != nullptr && out != nullptr) *out = record;
  return record;
}

const ItemRecord* CItemDb::FindItem(int id, const ItemRecord** out) const {
  const ItemRecord* record = FirstWithId(items, id);
  if (record != nullptr && out != nullptr) *out = record;
  return record;
}
