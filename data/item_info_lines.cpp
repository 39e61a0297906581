/*
 * Builds the one-line summary each equipment or item panel shows. Each function casts the shared
 * InventoryRecord to the concrete record type that the caller's list holds, and writes with
 * snprintf, which cuts the text to `size`. Gloves, staves and armour share one template that
 * prints only the level. Weapons add keys per blow, and items get a line only for category 0.
 */
#include "data/item_info_lines.h"

#include <cstdio>

#include "data/item_records.h"

namespace {

// The cast is unchecked, so the caller must pass a record that really is a `Record`, as the list
// it came from determines.
template <class Record>
bool LevelLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  std::snprintf(buffer, size, "LEVEL:%d", static_cast<const Record&>(record).level);
  return true;
}

}  // namespace

bool WeaponInfoLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  const auto& weapon = static_cast<const WeaponRecord&>(record);
  std::snprintf(buffer, size, "LEVEL:%d    KP:%d", weapon.level, weapon.keysPerBlow);
  return true;
}

bool GloveInfoLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  return LevelLine<GloveRecord>(record, buffer, size);
}

bool StaffInfoLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  return LevelLine<StaffRecord>(record, buffer, size);
}

bool ArmorInfoLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  return LevelLine<ArmorRecord>(record, buffer, size);
}

bool ItemInfoLine(const InventoryRecord& record, char* buffer, std::size_t size) {
  const auto& item = static_cast<const ItemRecord&>(record);
  // Escape, key and skill-key items get no line, and the buffer is left as it was.
  if (item.category != 0) return false;
  // %3d pads to three places, so a rate of 50 shows as " 50%".
  std::snprintf(buffer, size, "回復率:%3d%%", item.recoveryRate);
  return true;
}
