/*
 * Implements the list comparators. Owned equipment is ordered by its record's sortKey, largest
 * first, and accessories by record address, later records first. Owned items are ordered by two
 * item keys. The shop lists are ordered by ascending sortKey, with a leading wearer or category
 * key for armour and items.
 */
#include "data/sort_orders.h"

#include <functional>

namespace {

// Owned entries hold full-table records; the price is the record's sortKey. A null record
// (which the owned lists never hold) sorts as price 0 rather than crashing.
int PriceOf(const InventoryEntry& e) { return e.record != nullptr ? e.record->sortKey : 0; }

}  // namespace

// The three owned-equipment comparators do the same thing: each compares PriceOf, largest first.
bool OwnedWeaponPriceGreater(const InventoryEntry& a, const InventoryEntry& b) {
  return PriceOf(a) > PriceOf(b);
}

bool OwnedGlovePriceGreater(const InventoryEntry& a, const InventoryEntry& b) {
  return PriceOf(a) > PriceOf(b);
}

bool OwnedStaffPriceGreater(const InventoryEntry& a, const InventoryEntry& b) {
  return PriceOf(a) > PriceOf(b);
}

// std::greater gives a total order on pointers, so records at higher addresses in the accessory
// table come first.
bool AccessoryEntryGreater(const AccessoryEntry& a, const AccessoryEntry& b) {
  return std::greater<const AccessoryRecord*>()(a.record, b.record);
}

// A null from As sorts with keys 0 and 0; for example, keys (2,5) come before (2,7), which comes
// before (3,0).
bool LessByTwoKeys(const InventoryEntry& a, const InventoryEntry& b) {
  const ItemRecord* x = a.As<ItemRecord>();
  const ItemRecord* y = b.As<ItemRecord>();
  const int x1 = x ? x->sortFirst : 0, y1 = y ? y->sortFirst : 0;
  if (x1 != y1) return x1 < y1;
  return (x ? x->sortSecond : 0) < (y ? y->sortSecond : 0);
}

// Plain ascending sortKey, so the cheapest record comes first.
bool WeaponPriceLess(const WeaponRecord& a, const WeaponRecord& b) { return a.sortKey < b.sortKey; }
bool GlovePriceLess(const GloveRecord& a, const GloveRecord& b) { return a.sortKey < b.sortKey; }
bool StaffPriceLess(const StaffRecord& a, const StaffRecord& b) { return a.sortKey < b.sortKey; }

// Grouped by wearer first: wearer 0 with sortKey 90 comes before wearer 1 with sortKey 10.
bool ArmorSortLess(const ArmorRecord& a, const ArmorRecord& b) {
  if (a.wearer != b.wearer) return a.wearer < b.wearer;
  return a.sortKey < b.sortKey;
}

// Grouped by category, then by sortKey within each category.
bool ItemSortLess(const ItemRecord& a, const ItemRecord& b) {
  if (a.category != b.category) return a.category < b.category;
  return a.sortKey < b.sortKey;
}
