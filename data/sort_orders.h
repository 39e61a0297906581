// The strict comparisons behind every sorted list of the game. Each is false for equal
// keys and is handed to an unstable sort, so equal elements may end in any order.
#pragma once

#include "data/item_records.h"
#include "data/player_data.h"

// Visible map objects, drawn from the far end of the view toward the party. Any record
// type whose first two ints are `x` and `y` will do.
template <class Record>
bool LessBySecondInt(const Record* a, const Record* b) { return a->y < b->y; }
template <class Record>
bool LessByFirstInt(const Record* a, const Record* b) { return a->x < b->x; }
template <class Record>
bool GreaterBySecondInt(const Record* a, const Record* b) { return a->y > b->y; }
template <class Record>
bool GreaterByFirstInt(const Record* a, const Record* b) { return a->x > b->x; }

// The party's owned equipment, dearest first.
bool OwnedWeaponPriceGreater(const InventoryEntry& a, const InventoryEntry& b);
// Owned gloves, and owned armour too.
bool OwnedGlovePriceGreater(const InventoryEntry& a, const InventoryEntry& b);
bool OwnedStaffPriceGreater(const InventoryEntry& a, const InventoryEntry& b);
// Later records of the accessory table first.
bool AccessoryEntryGreater(const AccessoryEntry& a, const AccessoryEntry& b);
// The party's items by Item.csv column 6, then column 7, ascending.
bool LessByTwoKeys(const InventoryEntry& a, const InventoryEntry& b);

// The shop lists.
bool WeaponPriceLess(const WeaponRecord& a, const WeaponRecord& b);
bool GlovePriceLess(const GloveRecord& a, const GloveRecord& b);
bool StaffPriceLess(const StaffRecord& a, const StaffRecord& b);
bool ArmorSortLess(const ArmorRecord& a, const ArmorRecord& b);
bool ItemSortLess(const ItemRecord& a, const ItemRecord& b);
