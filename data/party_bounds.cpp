/*
 * Brings a loaded member's name, level and stats into the limits of party_bounds.h. The level cap
 * comes from stepping a scratch record's experience thresholds one level at a time until a level
 * would begin beyond kMaxExp.
 */
#include "data/party_bounds.h"

#include <algorithm>

#include "data/party_numbers.h"

namespace {

// A byte in these CP932 lead ranges starts a two-byte character, so it and the byte after it stay
// together.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string NameInBounds(const std::string& name) {
  constexpr std::size_t kMost = kMaxNameBytes;
  if (name.size() <= kMost) return name;
  std::size_t end = 0;
  while (end < name.size()) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(name[end])) ? 2 : 1;
    // Example: a two-byte character starting at byte 15 would end at 17 > 16, so the name stops at
    // 15 bytes.
    if (end + width > kMost) break;
    end += width;
  }
  return name.substr(0, end);
}

int HighestLevel(const CharacterRecord& member) {
  CharacterRecord probe;
  probe.expBase = member.expBase;
  // The ratio as a save keeps it, so that a level loaded, saved and loaded again stays put.
  probe.expRatio = AsSavedFloat(member.expRatio);
  int level = 1;
  // probe holds the next level, so when that level starts past kMaxExp, the current `level` is the
  // last one that fits.
  for (; level < kMaxLevel; ++level) {
    probe.level = level + 1;
    probe.UpdateExpThresholds();
    if (probe.levelStartExp > kMaxExp) break;
  }
  return level;
}

void KeepMemberInBounds(CharacterRecord& m) {
  // HighestLevel works from expBase and expRatio, so those fields must already be read when this
  // runs.
  m.level = std::clamp(m.level, 1, HighestLevel(m));
  m.maxHp = std::clamp(m.maxHp, 1, kMaxStat);
  m.hp = std::clamp(m.hp, 0, m.maxHp);
  m.exp = std::clamp(m.exp, 0, kMaxExp);
  for (int CharacterRecord::*stat : {&CharacterRecord::attack, &CharacterRecord::magic,
                                     &CharacterRecord::physicalDefence, &CharacterRecord::magicDefence})
    m.*stat = std::clamp(m.*stat, 0, kMaxStat);
}
