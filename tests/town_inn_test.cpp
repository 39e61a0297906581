// The inn: the price, a stay with enough gold and the refusal without, the level rise of one
// level a stay with its rounding, the night fade, and what members on standby keep.
#include <gtest/gtest.h>

#include "data/party_bounds.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

// Opens the inn and answers the offer with "泊まる".
bool Stay(TownRun& run) {
  TownRun::town().mainCursor = TOWN_INN;
  return run.Keys({kOk, kUp, kOk});
}

TEST(TownInn, PriceIsEveryMembersLevelAndGoldMustCoverIt) {
  struct Case {
    int gold;
    bool stays;
    int goldAfter;
    const char* sounds;  // for the stay's confirm
  };
  // Levels 3, 5 and 2 with only member 0 in the formation: ten gold a night.
  const Case cases[] = {{25, true, 15, "buy"}, {10, true, 0, "buy"}, {9, false, 9, "error"}};
  for (const Case& c : cases) {
    TownRun run;
    PlayerData& party = TownRun::party();
    party.formation = {0};
    party.members[0].level = 3;
    party.members[1].level = 5;
    party.members[2].level = 2;
    party.gold = c.gold;
    TownRun::town().mainCursor = TOWN_INN;
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(TownRun::town().yesNoCursor, 1);  // it opens on "泊まらない"
    EXPECT_TRUE(FindText(LastTexts(), "10"));  // "一泊" "10" "GOLDです"
    ASSERT_TRUE(run.Keys({kUp}));
    SoundLog sounds;
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(sounds.Since(), c.sounds) << c.gold;
    EXPECT_EQ(party.gold, c.goldAfter);
    EXPECT_EQ(TownRun::town().innStayed, c.stays ? 1 : 0);
    if (c.stays) continue;
    EXPECT_TRUE(FindText(LastTexts(), "GOLDが足りません。"));
    EXPECT_FALSE(FindText(LastTexts(), "泊まる"));  // the refusal replaces the offer
    ASSERT_TRUE(run.Keys({kOk}));                          // back to the offer
    EXPECT_EQ(TownRun::town().innNoGold, 0);
    EXPECT_TRUE(FindText(LastTexts(), "泊まる"));
    EXPECT_EQ(TownRun::town().submenuOpen, 1);
  }
}

TEST(TownInn, NewPartyRisesOneLevelWithTheRoundedNumbers) {
  TownRun run;
  PlayerData& party = TownRun::party();
  party.gold = 100;
  party.formation = {0, 2};
  party.members[0].exp = 40;   // exactly the first threshold
  party.members[0].hp = 5;
  party.members[1].exp = 500;  // on standby: keeps everything
  party.members[1].hp = 7;
  party.members[2].exp = 1000; // three levels' worth: still one
  ASSERT_TRUE(Stay(run));
  EXPECT_EQ(party.gold, 97);

  struct Expected {
    int level, maxHp, hp, attack, magic, physicalDefence, magicDefence, levelStartExp, nextLevelExp;
  };
  // Level 2 from NewPlayer.csv's level 1 (expBase 40, ratio 1.22): 40 * (1 - 1.22^2) / (1 - 1.22)
  // + 0.5 = 89.3; each stat times its factor plus 0.5, rounded down.
  const Expected expected[3] = {
      {2, 90, 90, 10, 0, 4, 2, 40, 89},    // 80 * 1.12 = 89.6; 9 * 1.1 = 9.9; 4 * 1.1 = 4.4
      {1, 90, 7, 8, 0, 3, 2, 0, 40},       // standby
      {2, 67, 67, 2, 11, 2, 6, 40, 89},    // 60 * 1.12 = 67.2; 10 * 1.1 = 11; 5 * 1.1 + 0.5 = 6.0
  };
  for (int i = 0; i < 3; ++i) {
    const CharacterRecord& m = party.members[i];
    const Expected& e = expected[i];
    EXPECT_EQ(m.level, e.level) << i;
    EXPECT_EQ(m.maxHp, e.maxHp) << i;
    EXPECT_EQ(m.hp, e.hp) << i;
    EXPECT_EQ(m.attack, e.attack) << i;
    EXPECT_EQ(m.magic, e.magic) << i;
    EXPECT_EQ(m.physicalDefence, e.physicalDefence) << i;
    EXPECT_EQ(m.magicDefence, e.magicDefence) << i;
    EXPECT_EQ(m.levelStartExp, e.levelStartExp) << i;
    EXPECT_EQ(m.nextLevelExp, e.nextLevelExp) << i;
  }
  EXPECT_EQ(TownRun::town().levelUpMessages,
            (std::vector<std::string>{"レオンのレベルが上がった", "ミリアのレベルが上がった"}));
  // The lines wait for the end of the night, then stay until a confirm.
  EXPECT_FALSE(FindText(LastTexts(), "レオンのレベルが上がった"));
  ASSERT_TRUE(run.Frames(60));
  EXPECT_EQ(TownRun::town().submenuOpen, 1);
  const auto line = FindText(LastTexts(), "レオンのレベルが上がった");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->y, static_cast<int>(300 - 2 * 15));
  EXPECT_EQ(line->x, static_cast<int>(400 - 24 * 17 / 2.0f));
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_EQ(TownRun::town().submenuOpen, 0);
  EXPECT_EQ(sounds.Since(), "confirm");
  // The fencer's status: full HP spans the gauge; the rise used up all the experience.
  ASSERT_TRUE(run.Keys({kUp, kUp, kUp, kOk}));
  ASSERT_EQ(TownRun::town().mainCursor, TOWN_STATUS);
  const auto hp = SpriteDraws(TownRun::LastFrame(), "HPYellow.png");
  ASSERT_EQ(hp.size(), 1u);
  EXPECT_NEAR(hp[0].right - hp[0].left, 150, 0.01);
  for (const auto& exp : SpriteDraws(TownRun::LastFrame(), "EXPGreen.png")) EXPECT_NEAR(exp.right - exp.left, 0, 0.01);
}

TEST(TownInn, GrowthRoundsHalfUpThroughAFloat) {
  struct Case {
    int stat;
    float factor;
    int grown;
    float ratio;
    int expBase, level, start, next;  // the thresholds after rising to level + 1
  };
  const Case cases[] = {
      {10, 1.25f, 13, 1.0f, 100, 3, 300, 400},  // 12.5 + 0.5 = 13; equal steps of expBase
      {10, 1.24f, 12, 1.5f, 100, 1, 100, 250},  // 12.4 + 0.5 = 12.9
      {10, 1.15f, 12, 1.0f, 0, 1, 0, 0},        // 11.4999998 + 0.5 is 12 as a float
      {7, 1.0f, 7, 1.5f, 100, 2, 250, 475},
  };
  for (const Case& c : cases) {
    TownRun run;
    CharacterRecord& m = TownRun::party().members[0];
    TownRun::party().formation = {0};
    TownRun::party().gold = 99;
    m.level = c.level;
    m.expBase = c.expBase;
    m.expRatio = c.ratio;
    m.UpdateExpThresholds();
    m.exp = m.nextLevelExp;
    m.maxHp = m.attack = m.magic = m.physicalDefence = m.magicDefence = c.stat;
    m.hpGrowth = m.attackGrowth = m.magicGrowth = m.physicalDefenceGrowth = m.magicDefenceGrowth = c.factor;
    ASSERT_TRUE(Stay(run));
    EXPECT_EQ(m.level, c.level + 1);
    for (int v : {m.maxHp, m.hp, m.attack, m.magic, m.physicalDefence, m.magicDefence}) EXPECT_EQ(v, c.grown) << c.factor;
    EXPECT_EQ(m.levelStartExp, c.start) << c.ratio;
    EXPECT_EQ(m.nextLevelExp, c.next) << c.ratio;
  }
}

TEST(TownInn, NoMemberRisesPastItsHighestLevelOrItsStatsPastTheirBound) {
  for (const int below : {1, 0}) {
    TownRun run;
    CharacterRecord& m = TownRun::party().members[0];
    TownRun::party().formation = {0};
    TownRun::party().gold = 99999;
    m.expBase = 40;
    m.expRatio = 1.22f;
    const int highest = HighestLevel(m);
    m.level = highest - below;
    m.UpdateExpThresholds();
    m.exp = m.nextLevelExp;
    m.maxHp = m.attack = kMaxStat;
    m.hpGrowth = m.attackGrowth = 1.5f;
    ASSERT_TRUE(Stay(run));
    EXPECT_EQ(m.level, highest) << below;
    EXPECT_EQ(m.maxHp, kMaxStat) << below;
    EXPECT_EQ(m.attack, kMaxStat) << below;
    EXPECT_EQ(m.hp, kMaxStat) << below;
  }
}

TEST(TownInn, NightFadeRisesAndFallsThenTheInnClosesByItself) {
  TownRun run;  // 30 frames a second: the clock moves 4 a frame, 180 in 45 frames
  TownRun::party().gold = 10;
  ASSERT_TRUE(Stay(run));
  std::vector<int> alphas;
  for (int i = 0; i < 50 && TownRun::town().submenuOpen; ++i) {
    for (const auto& r : SpriteDraws(TownRun::LastFrame(), "Player\\background.bmp")) {
      if (r.scaleX * 16 >= 800) alphas.push_back(r.a);  // the cover over the whole screen
    }
    ASSERT_TRUE(run.Frames(1));
  }
  EXPECT_EQ(TownRun::town().submenuOpen, 0);  // nobody rose
  ASSERT_GE(alphas.size(), 44u);
  const int top = *std::max_element(alphas.begin(), alphas.end());
  EXPECT_GE(top, 233);
  EXPECT_LE(top, 235);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(std::abs(alphas[i] - alphas[i - 1]), 17) << i;
  EXPECT_LE(alphas.back(), 17);
  EXPECT_TRUE(FindText(LastTexts(), "隊列変更"));  // the main menu is back
}

}  // namespace
