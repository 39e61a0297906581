/*
 * Implements the party rules on PlayerData and CharacterRecord. Gold and experience are summed in
 * long long, so the cap applies before the result is narrowed to int. Healing and level growth
 * work in floating point and bring their results back to int. ClearOwned empties what a load fills
 * again, and leaves the members and counters for the records to set.
 */
#include "data/party_rules.h"

#include <algorithm>
#include <cmath>

#include "core/safe_math.h"
#include "data/party_bounds.h"

namespace {

// A stat times its growth factor, rounded half up through a float.
int Grow(int stat, float factor) {
  // The product is taken in double and narrowed to float before the floor. Example: stat 10 and
  // factor 1.25 give 12.5 + 0.5 = 13.0, floor 13.
  const float grown = static_cast<float>(static_cast<double>(stat) * factor + 0.5);
  const double whole = std::floor(static_cast<double>(grown));
  // A result outside int, or NaN (which fails both comparisons), keeps the old stat.
  if (!(whole > -2147483648.0 && whole < 2147483647.0)) return stat;
  return static_cast<int>(whole);
}

}  // namespace

int ClampGold(int gold) { return std::clamp(gold, 0, kMaxGold); }

void AddGold(PlayerData& party, int amount) {
  // The sum is taken in long long so that gold near kMaxGold plus a large amount cannot overflow
  // int before the cap.
  const long long total = static_cast<long long>(party.gold) + amount;
  party.gold = static_cast<int>(total > kMaxGold ? kMaxGold : total);
}

void GainExp(CharacterRecord& member, int amount) {
  const long long total = static_cast<long long>(member.exp) + amount;
  // Clamped at both ends, so a negative amount stops at 0 and a large one stops at kMaxExp.
  member.exp = static_cast<int>(total > kMaxExp ? kMaxExp : total < 0 ? 0 : total);
}

int DashBonus(const PlayerData& party) {
  int bonus = 0;
  for (int member : party.formation) {
    if (member < 0 || member > 2) continue;
    const AccessoryRecord* accessory = party.members[member].accessory;
    if (accessory && accessory->dashBonus > 0) bonus = accessory->dashBonus;
  }
  return bonus;
}

void Heal(CharacterRecord& member, int ratePercent) {
  // Example: hp 50, maxHp 200 and rate 25 give 50 + 200 * 25 / 100 = 100, and the result is then
  // capped at 200.
  const double healed = static_cast<double>(member.hp) + static_cast<double>(member.maxHp) * ratePercent / 100.0;
  member.hp = std::min(member.maxHp, qm::TruncateToInt(healed));
}

void RiseOneLevel(CharacterRecord& member) {
  member.level += 1;
  // The thresholds follow the new level at once; they depend only on level, expBase and expRatio,
  // not on the stats grown below.
  member.UpdateExpThresholds();
  member.maxHp = Grow(member.maxHp, member.hpGrowth);
  member.attack = Grow(member.attack, member.attackGrowth);
  member.magic = Grow(member.magic, member.magicGrowth);
  member.physicalDefence = Grow(member.physicalDefence, member.physicalDefenceGrowth);
  member.magicDefence = Grow(member.magicDefence, member.magicDefenceGrowth);
  KeepMemberInBounds(member);
}

void ClearOwned(PlayerData& party) {
  party.formation.clear();
  party.weapons.clear();
  party.gloves.clear();
  party.staves.clear();
  party.armors.clear();
  party.accessories.clear();
  party.items.clear();
  party.keys.clear();
  party.accessoryFlag = 0;
}
