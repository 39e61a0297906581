// The encounter gauge: its growth from draw to draw, the quiet steps after a reset, the
// certain 27th step, and the encounter bonus of Space held with the right accessory.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/genrand.h"
#include "dungeon/dungeon_scene.h"

namespace {

// The generator's next value, left in place.
uint32_t PeekGenrand() {
  uint32_t state[kMtN];
  std::copy(std::begin(g_MtState), std::end(g_MtState), state);
  const int left = g_MtLeft;
  uint32_t* next = g_MtNext;
  const int initialized = g_MtInitialized;
  const uint32_t value = GenrandInt32();
  std::copy(std::begin(state), std::end(state), g_MtState);
  g_MtLeft = left;
  g_MtNext = next;
  g_MtInitialized = initialized;
  return value;
}

// Moves the generator on until its next draw in 0..99 lies above `rate` (a miss).
void NextDrawMisses(int rate) {
  while (static_cast<int>(PeekGenrand() % 100u) <= rate) GenrandInt32();
}

class EncounterGauge : public ::testing::Test {
 protected:
  void SetUp() override { InitGenrand(20240601u); }
  // One arrival after a step, as the walk counts it.
  void Arrive() {
    scene_.steps += 1;
    scene_.CheckEncounter();
  }
  CDungeonScene scene_;
};

TEST_F(EncounterGauge, EachMissGrowsTheGaugeByThePowerOf105) {
  struct Series {
    int bonus;  // held on every step
    std::vector<int> stored;
    int last;  // the stored value after the last draw of the series
  } series[] = {
      {0, {10, 11, 12, 13, 14, 15, 17, 19, 22, 25, 29, 34, 40, 48, 58, 71, 87}, 108},
      {5, {10, 12, 14, 17, 20, 24, 29, 35, 43, 53, 66, 82}, 103},
  };
  for (const Series& s : series) {
    scene_.dashBonus = s.bonus;
    scene_.dashHeld = s.bonus > 0 ? 1 : 0;
    for (size_t i = 0; i < s.stored.size(); ++i) {
      scene_.encounterRate = s.stored[i];
      scene_.steps = 10;
      scene_.encounterPending = 0;
      NextDrawMisses(s.stored[i] + s.bonus);
      scene_.CheckEncounter();
      EXPECT_EQ(scene_.encounterPending, 0);
      EXPECT_EQ(scene_.encounterRate, i + 1 < s.stored.size() ? s.stored[i + 1] : s.last)
          << "bonus " << s.bonus << ", after the gauge at " << s.stored[i];
    }
  }
  // A hit resets the gauge and the steps.
  scene_.dashBonus = 0;
  scene_.dashHeld = 0;
  scene_.encounterRate = 40;
  scene_.steps = 15;
  while (static_cast<int>(PeekGenrand() % 100u) > 40) GenrandInt32();
  scene_.CheckEncounter();
  EXPECT_EQ(scene_.encounterPending, 1);
  EXPECT_EQ(scene_.encounterRate, 10);
  EXPECT_EQ(scene_.steps, 0);
}

TEST_F(EncounterGauge, NineQuietStepsThenDrawsUntilThe27thIsCertain) {
  for (int step = 1; step <= 27; ++step) {
    const uint32_t next = PeekGenrand();
    if (step >= 10 && step < 27) NextDrawMisses(scene_.encounterRate);
    const uint32_t drawFrom = PeekGenrand();
    Arrive();
    if (step < 10 || step == 27) {
      EXPECT_EQ(PeekGenrand(), step < 10 ? next : drawFrom) << "no draw on step " << step;
    }
    EXPECT_EQ(scene_.encounterPending, step == 27 ? 1 : 0) << "step " << step;
  }
  EXPECT_EQ(scene_.steps, 0);
  EXPECT_EQ(scene_.encounterRate, 10);
}

TEST_F(EncounterGauge, TheBonusCountsOnlyWhileSpaceIsHeld) {
  struct Case {
    int bonus, held, rate;
    bool draws;      // on the first step after a reset
    int storedMiss;  // the gauge after a miss
  } cases[] = {
      {50, 1, 60, true, 23},     // 73.6 cut to 73, less the bonus
      {50, 0, 0, false, 10},     // not held: the quiet steps as ever
      {0, 1, 0, false, 10},      // held without a bonus: nothing
      {90, 1, 100, false, 10},   // certain without a draw
  };
  for (const Case& c : cases) {
    scene_.dashBonus = c.bonus;
    scene_.dashHeld = c.held;
    scene_.encounterRate = 10;
    scene_.steps = 0;
    scene_.encounterPending = 0;
    const uint32_t before = PeekGenrand();
    if (c.draws) NextDrawMisses(c.rate);
    const uint32_t drawn = PeekGenrand();
    Arrive();
    if (c.rate >= 100) {
      EXPECT_EQ(scene_.encounterPending, 1);
      EXPECT_EQ(PeekGenrand(), before);
    } else if (c.draws) {
      EXPECT_NE(PeekGenrand(), drawn);
      EXPECT_EQ(scene_.encounterPending, 0);
      EXPECT_EQ(scene_.encounterRate, c.storedMiss);
    } else {
      EXPECT_EQ(PeekGenrand(), before) << "bonus " << c.bonus << " held " << c.held;
      EXPECT_EQ(scene_.encounterRate, 10);
    }
  }
  // The stored gauge is kept for the steps that follow without Space.
  scene_.dashBonus = 5;
  scene_.dashHeld = 1;
  scene_.encounterRate = 10;
  scene_.steps = 0;
  NextDrawMisses(15);
  Arrive();
  EXPECT_EQ(scene_.encounterRate, 12);
  scene_.dashHeld = 0;
  scene_.steps = 9;
  NextDrawMisses(12);
  Arrive();
  EXPECT_EQ(scene_.encounterRate, 13);
}

TEST_F(EncounterGauge, TheBonusIsTheLastWornInFormationOrder) {
  AccessoryRecord shoes, bell, plain;
  shoes.dashBonus = 8;
  bell.dashBonus = 3;
  plain.dashBonus = -4;
  PlayerData party;
  scene_.party = &party;
  party.members[0].accessory = &bell;
  party.members[1].accessory = &plain;
  party.members[2].accessory = &shoes;
  struct Case {
    std::vector<int> formation;
    int bonus;
  } cases[] = {{{0, 1, 2}, 8}, {{2, 0}, 3}, {{2, 1}, 8}, {{1}, 0}, {{}, 0}};
  for (const Case& c : cases) {
    party.formation = c.formation;
    scene_.ComputeDashBonus();
    EXPECT_EQ(scene_.dashBonus, c.bonus);
  }
}

}  // namespace
