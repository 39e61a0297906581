// The shipped game played through by the autoplayer, pressing only keys at a human pace:
// a new game with a renamed member to the ending and back to the title, then a second run
// that loads a save made on the way and plays on to the end; the tutorial from the title's
// entry; the battle test's four levels. QM_PLAYTHROUGH_SEED changes the player's seed,
// QM_PLAYTHROUGH_BATTLES=1 reports every battle and every reckoning of a guard (in every run);
// QM_PLAYTHROUGH_PACE=K types K keys a second instead of the autoplayer's 4.5;
// QM_PLAYTHROUGH_SEEDS=A-B plays a new game for every seed from A to B, and
// QM_PLAYTHROUGH_HOUR=1 plays on for an hour of game time watching the resident memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "data/player_data.h"
#include "tests/autoplayer.h"
#include "tests/autoplayer_state.h"
#include "tests/spine_harness.h"
#include "tests/test_util.h"

namespace {

unsigned Seed() {
  const char* text = std::getenv("QM_PLAYTHROUGH_SEED");
  return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 1u;
}

qmtest::PlayOptions Options(qmtest::Mission mission) {
  qmtest::PlayOptions options;
  options.mission = mission;
  options.seed = Seed();
  options.battleLines = std::getenv("QM_PLAYTHROUGH_BATTLES") != nullptr;
  if (const char* pace = std::getenv("QM_PLAYTHROUGH_PACE")) options.typingPace = std::strtof(pace, nullptr);
  return options;
}

// The player's settings: 30 frames a second, 800 x 600, the nearest view distance.
qmtest::GameOptions PlayerGame() {
  qmtest::GameOptions options;
  options.shippedFiles = true;
  options.keepRecords = false;
  options.config = qmtest::ConfigFields(0, 1);
  options.config[2] = "1";
  return options;
}

using SaveFiles = std::map<std::string, std::string>;

SaveFiles CopySaves(const std::string& folder) {
  SaveFiles out;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Data/Player")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("Save", 0) == 0) out[name] = qmtest::ReadBytes(entry.path().string());
  }
  return out;
}

void ExpectWithinThePlan(const qmtest::PlayFigures& f) {
  EXPECT_TRUE(f.endingSeen);
  EXPECT_GE(f.bossAttempts, 1);
  for (int level : f.bossLevels) {
    EXPECT_GE(level, 17) << "the last battle came too early in the plan";
    EXPECT_LE(level, 24) << "the party had to grind past the plan";
  }
  for (int floor = 1; floor <= 4; ++floor)
    EXPECT_LE(f.floors[floor].randomBattles, 25) << "floor " << floor << " took more battles than the plan";
}

TEST(Playthrough, NewGameToTheEndingThenASaveMadeOnTheWayPlayedOnToTheEnd) {
  SaveFiles saves;
  {
    qmtest::GameRun game(PlayerGame());
    qmtest::Autoplayer player(game, Options(qmtest::Mission::kNewGame));
    const bool played = player.PlayMission();
    std::printf("%s", player.Summary().c_str());
    ASSERT_TRUE(played) << player.Failure();
    ExpectWithinThePlan(player.Figures());
    EXPECT_EQ(g_Session.party.members[player.RenamedMember()].name, player.TypedName());
    EXPECT_GE(player.Figures().saves, 4);
    saves = CopySaves(game.folder());
  }
  // The save made on the third floor, loaded in a new start of the game and played on.
  ASSERT_TRUE(saves.count("Save2.csv"));
  qmtest::GameOptions again = PlayerGame();
  again.prepare = [&saves] {
    for (const auto& [name, bytes] : saves) qmtest::WriteBytes("Data/Player/" + name, bytes);
  };
  qmtest::GameRun game(again);
  qmtest::PlayOptions options = Options(qmtest::Mission::kLoadSave);
  options.loadSlot = 2;
  options.seed += 1;
  qmtest::Autoplayer player(game, options);
  const bool played = player.PlayMission();
  std::printf("%s", player.Summary().c_str());
  ASSERT_TRUE(played) << player.Failure();
  EXPECT_TRUE(player.Figures().endingSeen);
}

// QM_PLAYTHROUGH_SEEDS=A-B: a new game to the ending for every seed from A to B, each
// checked against the plan; the report ends with the spread of the figures.
TEST(Playthrough, ManySeeds) {
  const char* range = std::getenv("QM_PLAYTHROUGH_SEEDS");
  if (!range) GTEST_SKIP() << "QM_PLAYTHROUGH_SEEDS=A-B plays every seed from A to B";
  const unsigned first = static_cast<unsigned>(std::strtoul(range, nullptr, 10));
  const char* dash = std::strchr(range, '-');
  const unsigned last = dash ? static_cast<unsigned>(std::strtoul(dash + 1, nullptr, 10)) : first;
  int lowest[3] = {99, 99, 99}, highest[3] = {0, 0, 0}, most[5] = {}, wipeOuts = 0, fewestGold = 1 << 30, mostGold = 0;
  for (unsigned seed = first; seed <= last; ++seed) {
    qmtest::GameRun game(PlayerGame());
    qmtest::PlayOptions options = Options(qmtest::Mission::kNewGame);
    options.seed = seed;
    if (!options.battleLines) options.report = nullptr;
    qmtest::Autoplayer player(game, options);
    const bool played = player.PlayMission();
    std::printf("%s", player.Summary().c_str());
    EXPECT_TRUE(played) << "seed " << seed << ": " << player.Failure();
    if (!played) continue;
    const qmtest::PlayFigures& f = player.Figures();
    ExpectWithinThePlan(f);
    int gold = 0;
    for (int i = 0; i < 3; ++i) {
      lowest[i] = std::min(lowest[i], f.bossLevels[i]);
      highest[i] = std::max(highest[i], f.bossLevels[i]);
    }
    for (int floor = 1; floor <= 4; ++floor) {
      most[floor] = std::max(most[floor], f.floors[floor].randomBattles);
      gold += f.floors[floor].goldWon;
    }
    fewestGold = std::min(fewestGold, gold);
    mostGold = std::max(mostGold, gold);
    wipeOuts += f.wipeOuts;
  }
  std::printf("seeds %u-%u: levels at the last battle %d-%d/%d-%d/%d-%d, at most %d/%d/%d/%d random battles on "
              "floors 1-4, %d-%d gold won, %d wipe-outs in all\n",
              first, last, lowest[0], highest[0], lowest[1], highest[1], lowest[2], highest[2], most[1], most[2],
              most[3], most[4], fewestGold, mostGold, wipeOuts);
}

// QM_PLAYTHROUGH_HOUR=1: an hour of game time in one process (a new game to the ending,
// then the last save loaded and played to the ending again, as often as the hour holds),
// the resident memory sampled every five minutes of it: at most 150 MB, and no more at the
// end than at the first sample after the first ten minutes, give or take 8 MB. Without the
// sanitizers, whose shadow memory and quarantine are no figure of the game's.
TEST(Playthrough, AnHourOfPlayKeepsItsMemory) {
  if (!std::getenv("QM_PLAYTHROUGH_HOUR")) GTEST_SKIP() << "QM_PLAYTHROUGH_HOUR=1 plays for an hour of game time";
  constexpr int kHour = 60 * 60 * 30;  // frames at 30 a second
  qmtest::GameRun game(PlayerGame());
  std::vector<long> samples;
  qmtest::Mission mission = qmtest::Mission::kNewGame;
  while (qm::clock::FrameCount() < kHour) {
    qmtest::PlayOptions options = Options(mission);
    options.loadSlot = 3;
    qmtest::Autoplayer player(game, options);
    const bool played = player.PlayMission();
    std::printf("%s", player.Summary().c_str());
    ASSERT_TRUE(played) << player.Failure();
    samples.insert(samples.end(), player.Figures().residentKb.begin(), player.Figures().residentKb.end());
    mission = qmtest::Mission::kLoadSave;
  }
  ASSERT_GE(samples.size(), 12u);
  long most = 0;
  for (long kb : samples) most = std::max(most, kb);
  std::printf("resident memory every five minutes, MB:");
  for (long kb : samples) std::printf(" %ld", kb / 1024);
  std::printf("\n%ld MB after ten minutes, %ld MB at the end, %ld MB at most\n", samples[1] / 1024,
              samples.back() / 1024, most / 1024);
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' memory is no figure of the game's";
#else
  EXPECT_LE(most, 150L * 1024);
  EXPECT_LE(samples.back(), samples[1] + 8L * 1024);
#endif
}

// The battle line's "HP a% to b%": both shares over the members who began the fight, so a
// member knocked out, who leaves the formation with 1 HP, counts 0 at the end.
TEST(Playthrough, FightHpShareCountsTheMembersWhoBeganTheFight) {
  struct Case {
    const char* what;
    std::vector<int> atStart, atEnd;
    int hp[3];
    int share;
  };
  const Case cases[] = {
      {"nobody hurt", {0, 1, 2}, {0, 1, 2}, {400, 300, 300}, 100},
      {"the middle knocked out and gone", {0, 1, 2}, {0, 2}, {400, 1, 300}, 70},
      {"two gone, the back hurt", {0, 1, 2}, {2}, {1, 1, 150}, 15},
      {"knocked out, still in the formation below 0 HP", {0, 1, 2}, {0, 1, 2}, {400, -50, 300}, 70},
      {"a member outside the fight counts nowhere", {1, 2}, {1, 2}, {400, 300, 150}, 75},
  };
  for (const Case& c : cases) {
    PlayerData party;
    const int maxHp[3] = {400, 300, 300};
    for (int i = 0; i < 3; ++i) party.members[i].maxHp = party.members[i].hp = maxHp[i];
    party.formation = c.atStart;
    const qmtest::FightMembers began = qmtest::FightMembersNow(party);
    EXPECT_EQ(qmtest::FightHpShare(party, began), 100) << c.what;
    party.formation = c.atEnd;
    for (int i = 0; i < 3; ++i) party.members[i].hp = c.hp[i];
    EXPECT_EQ(qmtest::FightHpShare(party, began), c.share) << c.what;
  }
}

TEST(Playthrough, TutorialFromTheTitleAndBack) {
  qmtest::GameRun game(PlayerGame());
  qmtest::Autoplayer player(game, Options(qmtest::Mission::kTutorial));
  ASSERT_TRUE(player.PlayMission()) << player.Failure();
  std::printf("%s", player.Summary().c_str());
  EXPECT_GE(player.Figures().tutorialBattles, 1);
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
}

TEST(Playthrough, BattleTestFightsOnEachOfItsFourLevels) {
  qmtest::GameRun game(PlayerGame());
  qmtest::Autoplayer player(game, Options(qmtest::Mission::kBattleTest));
  ASSERT_TRUE(player.PlayMission()) << player.Failure();
  std::printf("%s", player.Summary().c_str());
  EXPECT_EQ(player.Figures().battleTestFights, 4);
  // The tutorial's party at level 3 beats the first floor's monsters.
  EXPECT_GE(player.Figures().battleTestWins, 1);
}

}  // namespace
