// The party's shared rules: the gold limit from both sides, the dash bonus of the formation,
// healing to the maximum and the growth of a level.
#include <climits>

#include <gtest/gtest.h>

#include "data/party_rules.h"

namespace {

TEST(PartyRules, GoldStaysWithinItsLimit) {
  struct Case {
    int gold, won, after;
  } const cases[] = {{0, 120, 120}, {99990, 20, kMaxGold}, {kMaxGold, INT_MAX, kMaxGold}, {50, 0, 50}};
  for (const Case& c : cases) {
    PlayerData party;
    party.gold = c.gold;
    AddGold(party, c.won);
    EXPECT_EQ(party.gold, c.after) << c.gold << " + " << c.won;
  }
  EXPECT_EQ(ClampGold(-1), 0);
  EXPECT_EQ(ClampGold(100000), kMaxGold);
  EXPECT_EQ(ClampGold(1234), 1234);
}

// A monster table may give any experience a hit: the sum never leaves the members' range.
TEST(PartyRules, ExperienceStaysWithinItsLimit) {
  struct Case {
    int exp, gained, after;
  } const cases[] = {{10, 4, 14}, {kMaxExp - 1, 5, kMaxExp}, {kMaxExp, INT_MAX, kMaxExp}, {3, INT_MIN, 0}};
  for (const Case& c : cases) {
    CharacterRecord member;
    member.exp = c.exp;
    GainExp(member, c.gained);
    EXPECT_EQ(member.exp, c.after) << c.exp << " + " << c.gained;
  }
}

TEST(PartyRules, TheLastWearerInFormationOrderGivesTheDashBonus) {
  AccessoryRecord fast, faster, none;
  fast.dashBonus = 2;
  faster.dashBonus = 5;
  PlayerData party;
  party.members[0].accessory = &faster;
  party.members[1].accessory = &none;
  party.members[2].accessory = &fast;
  party.formation = {0, 1};
  EXPECT_EQ(DashBonus(party), 5);  // a bonus of 0 does not replace one
  party.formation = {0, 2};
  EXPECT_EQ(DashBonus(party), 2);
  party.formation = {2, 7, 0, -1};  // entries naming no member count for nothing
  EXPECT_EQ(DashBonus(party), 5);
  party.formation.clear();
  EXPECT_EQ(DashBonus(party), 0);
}

TEST(PartyRules, HealingStopsAtTheMaximumAndALevelGrowsEachStat) {
  CharacterRecord m;
  m.maxHp = 90;
  m.hp = 10;
  Heal(m, 50);
  EXPECT_EQ(m.hp, 55);
  Heal(m, 100);
  EXPECT_EQ(m.hp, 90);

  m.level = 3;
  m.expBase = 10;
  m.expRatio = 1.5f;
  m.attack = 10;
  m.attackGrowth = 1.25f;  // 12.5 rounds up
  m.magic = 7;
  m.magicGrowth = 1.1f;  // 7.7 rounds up
  m.physicalDefence = 4;
  m.physicalDefenceGrowth = 1.1f;  // 4.4 rounds down
  m.hpGrowth = 1.0f;
  RiseOneLevel(m);
  EXPECT_EQ(m.level, 4);
  EXPECT_EQ(m.attack, 13);
  EXPECT_EQ(m.magic, 8);
  EXPECT_EQ(m.physicalDefence, 4);
  EXPECT_EQ(m.maxHp, 90);
  EXPECT_EQ(m.hp, 90);
  CharacterRecord expected = m;
  expected.UpdateExpThresholds();
  EXPECT_EQ(m.nextLevelExp, expected.nextLevelExp);
}

}  // namespace
