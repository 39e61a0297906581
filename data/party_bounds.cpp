#include "data/party_bounds.h"

#include <algorithm>

#include "data/party_numbers.h"

int HighestLevel(const CharacterRecord& member) {
  CharacterRecord probe;
  probe.expBase = member.expBase;
  // The ratio as a save keeps it, so that a level loaded, saved and loaded again stays put.
  probe.expRatio = AsSavedFloat(member.expRatio);
  int level = 1;
  for (; level < kMaxLevel; ++level) {
    probe.level = level + 1;
    probe.UpdateExpThresholds();
    if (probe.levelStartExp > kMaxExp) break;
  }
  return level;
}

void KeepMemberInBounds(CharacterRecord& m) {
  m.level = std::clamp(m.level, 1, HighestLevel(m));
  m.maxHp = std::clamp(m.maxHp, 1, kMaxStat);
  m.hp = std::clamp(m.hp, 0, m.maxHp);
  m.exp = std::clamp(m.exp, 0, kMaxExp);
  for (int CharacterRecord::*stat : {&CharacterRecord::attack, &CharacterRecord::magic,
                                     &CharacterRecord::physicalDefence, &CharacterRecord::magicDefence})
    m.*stat = std::clamp(m.*stat, 0, kMaxStat);
}
