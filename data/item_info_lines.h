// The info line that the equipment and item panels show above a record's description:
// a weapon's level and keys a blow, the level of gloves, staves and armour, a healing
// item's share of HP.
#pragma once

#include <cstddef>

struct InventoryRecord;

// Each writes the line into `buffer` and tells whether the record has one.
bool WeaponInfoLine(const InventoryRecord& weapon, char* buffer, std::size_t size);
bool GloveInfoLine(const InventoryRecord& glove, char* buffer, std::size_t size);
bool StaffInfoLine(const InventoryRecord& staff, char* buffer, std::size_t size);
bool ArmorInfoLine(const InventoryRecord& armor, char* buffer, std::size_t size);
// Only a healing item (category 0) has one.
bool ItemInfoLine(const InventoryRecord& item, char* buffer, std::size_t size);
