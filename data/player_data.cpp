#include "data/player_data.h"

#include <cmath>

namespace {

bool ListHolds(const std::vector<InventoryEntry>& list, int id) {
  for (const InventoryEntry& entry : list) {
    if (entry.record != nullptr && entry.record->id == id) return true;
  }
  return false;
}

int ClampToInt(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// The experience at which level `level` + 1 is due: the sum of `level` steps of the series
// expBase * ratio^k. The power is rounded to float, the rest is evaluated in double (as is
// the level, which a file may set to any int).
int SeriesSum(int expBase, float ratio, double level) {
  const float p = static_cast<float>(std::pow(static_cast<double>(ratio), level));
  return ClampToInt((1.0 - static_cast<double>(p)) * expBase / (1.0 - static_cast<double>(ratio)) + 0.5);
}

}  // namespace

void CharacterRecord::UpdateExpThresholds() {
  if (expRatio == 1.0f) {
    nextLevelExp = ClampToInt(static_cast<double>(level) * expBase);
    levelStartExp = ClampToInt((static_cast<double>(level) - 1.0) * expBase);
    return;
  }
  nextLevelExp = SeriesSum(expBase, expRatio, level);
  levelStartExp = SeriesSum(expBase, expRatio, static_cast<double>(level) - 1.0);
}

bool PlayerData::HasItem(int id) const { return ListHolds(items, id); }
bool PlayerData::FindOwnedWeapon(int id) const { return ListHolds(weapons, id); }
bool PlayerData::FindOwnedGlove(int id) const { return ListHolds(gloves, id); }
bool PlayerData::FindOwnedStaff(int id) const { return ListHolds(staves, id); }
bool PlayerData::FindOwnedArmor(int id) const { return ListHolds(armors, id); }

std::vector<InventoryEntry>& PlayerData::ListArmorsFor(int kind) {
  wearableArmors.clear();
  for (const InventoryEntry& entry : armors) {
    const ArmorRecord* armor = entry.As<ArmorRecord>();
    if (armor != nullptr && (armor->wearer == kind || armor->wearer == 3)) wearableArmors.push_back(entry);
  }
  return wearableArmors;
}
