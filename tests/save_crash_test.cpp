// A save killed at any moment: a child process saves slot 0, slowed at every step of the
// replacement, while the parent kills it, first at each step in turn and then at random
// moments after the first new file appears. Each kill is followed by what a restart does:
// the slot list is read, the slot loaded and saved again. The slot is then always the old
// pair or the new one, no other file is left in Data/Player, and the other slots are
// untouched. QM_SAVE_KILLS sets the number of kills (48 by default).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <set>

#include "game/load_tables.h"
#include "data/game_session.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "data/save_game.h"
#include "dungeon/dungeon.h"
#include "platform/file_replace_steps.h"
#include "scenes/new_game_scene.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

unsigned g_stepSeed = 1;
int g_killAtStep = -1;  // the hook's call at which the child kills itself; -1 for none
int g_steps = 0;

int SlowStep(const char*, const char*) {
  if (g_steps++ == g_killAtStep) ::raise(SIGKILL);
  g_stepSeed = g_stepSeed * 1103515245u + 12345u;
  ::usleep((g_stepSeed >> 8) % 400);
  return 0;
}

struct Saver {
  std::unique_ptr<GameSession> session = std::make_unique<GameSession>();
  std::unique_ptr<CDungeon> dungeon = std::make_unique<CDungeon>();
  Saver(int gold, int level) {
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    CNewGameScene newGame;
    newGame.party = &session->party;
    newGame.progress = &session->progress;
    newGame.itemDb = &g_ItemDb;
    newGame.dungeon = dungeon.get();
    newGame.LoadNewPlayer();
    fs::current_path(previous);
    session->party.gold = gold;
    for (CharacterRecord& m : session->party.members) m.level = level;
    for (int floor = 1; floor <= kDungeonFloors; ++floor)
      for (int x = 0; x < 20; ++x)
        session->progress.treasureProgress[ProgressIndex(floor)][CellKey(x, gold % 25)] = {x, gold % 25, true, true, 30};
    session->showHelp = true;
  }
};

long Micros() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}

// Saves slot 0 in a child process. `delayMicros` >= 0: killed that long after the first new
// file appears; `killAtStep` >= 0: killed at that call of the step hook. Returns how long the
// save ran after its first new file appeared (when it was left to finish).
long SaveInChild(Saver& saver, long delayMicros, int killAtStep, unsigned seed) {
  const pid_t child = ::fork();
  if (child < 0) return 0;
  if (child == 0) {
    g_stepSeed = seed;
    g_killAtStep = killAtStep;
    qm::SetReplaceStepHook(SlowStep);
    ::_exit(SaveGame(*saver.session, 0) ? 0 : 1);
  }
  int status = 0;
  long appeared = -1;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (appeared < 0 && ::access("Data/Player/Save0.csv.tmp", F_OK) == 0) {
      appeared = Micros();
      if (delayMicros >= 0) {
        ::usleep(static_cast<useconds_t>(delayMicros));
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return 0;
      }
    }
  }
  return appeared < 0 ? 0 : Micros() - appeared;
}

std::set<std::string> FilesIn(const char* folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(SaveCrash, EveryKilledSaveLeavesTheOldPairOrTheNewOneAfterARestart) {
  {
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    LoadGameTables(0);
    fs::current_path(previous);
  }
  qmtest::ScopedWorkDir dir;
  fs::create_directories("Data/Player");
  Saver parties[2] = {Saver(1111, 5), Saver(2222, 7)};
  const int levels[2] = {5, 7};
  Saver other(3333, 9);
  ASSERT_TRUE(SaveGame(*other.session, 2));
  // The full save of each party, as it lands when nothing goes wrong.
  std::string bytes[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SaveGame(*parties[i].session, 0));
    bytes[i] = qmtest::ReadBytes("Data/Player/Save0.csv");
  }
  ASSERT_NE(bytes[0], bytes[1]);
  const std::string others[2] = {qmtest::ReadBytes("Data/Player/Save2.csv"), qmtest::ReadBytes("Data/Player/SaveInfo2.csv")};
  const std::set<std::string> files = {"Save0.csv", "SaveInfo0.csv", "Save2.csv", "SaveInfo2.csv"};

  // How long a save runs after its first new file appears, so that the kills fall all over it.
  long whole = 0;
  for (int i = 0; i < 4; ++i) whole += SaveInChild(parties[i % 2], -1, -1, 7 + i);
  whole = whole / 4 + 1;

  const char* kills = std::getenv("QM_SAVE_KILLS");
  const int trials = kills ? std::max(1, std::atoi(kills)) : 48;
  // The hook's calls in a save: the leftover check, the two syncs, the two renames, and
  // the folder sync after each.
  const int kSteps = 7;
  std::mt19937 random(20240611);
  int old = 1;  // the party of the slot's last complete save
  int landed = 0, cutBetween = 0, undone = 0;
  for (int trial = 0; trial < trials; ++trial) {
    const int target = 1 - old;
    const bool byStep = trial < kSteps - 1;
    const long delay = byStep ? -1 : static_cast<long>(random() % static_cast<unsigned long>(whole * 6 / 5 + 1));
    SaveInChild(parties[target], byStep ? -2 : delay, byStep ? trial + 1 : -1, random());
    const std::set<std::string> left = FilesIn("Data/Player");
    cutBetween += left.count("SaveInfo0.csv.tmp") && !left.count("Save0.csv.tmp");
    undone += left.count("Save0.csv.tmp") > 0;

    // The restart: the slot list, the load, and a save again.
    std::vector<SaveSlotInfo> infos;
    ReadSaveSlotInfos(&infos);
    ASSERT_EQ(FilesIn("Data/Player"), files) << "trial " << trial;
    const std::string save = qmtest::ReadBytes("Data/Player/Save0.csv");
    ASSERT_TRUE(save == bytes[0] || save == bytes[1]) << "trial " << trial << ": a save of " << save.size() << " bytes";
    const int now = save == bytes[1] ? 1 : 0;
    ASSERT_TRUE(now == old || now == target) << trial;
    ASSERT_EQ(infos[0].size(), 7u) << trial;
    ASSERT_EQ(infos[0][6], levels[now]) << "trial " << trial << ": the summary of the other save";
    auto loaded = std::make_unique<GameSession>();
    ASSERT_TRUE(LoadGame(*loaded, 0, g_ItemDb, [] {})) << trial;
    EXPECT_EQ(loaded->party.gold, now ? 2222 : 1111);
    ASSERT_TRUE(SaveGame(*parties[now].session, 0)) << trial;
    ReadSaveSlotInfos(&infos);
    ASSERT_EQ(FilesIn("Data/Player"), files) << trial;
    ASSERT_EQ(qmtest::ReadBytes("Data/Player/Save0.csv"), bytes[now]) << trial;
    ASSERT_EQ(infos[0][6], levels[now]) << trial;
    ASSERT_EQ(qmtest::ReadBytes("Data/Player/Save2.csv"), others[0]);
    ASSERT_EQ(qmtest::ReadBytes("Data/Player/SaveInfo2.csv"), others[1]);
    landed += now != old;
    old = now;
  }
  std::cout << "[ figures  ] " << trials << " kills over a save of " << whole << " us: " << landed
            << " left the new pair, " << trials - landed << " the old; " << cutBetween
            << " were cut between the renames, " << undone << " left a replace to undo\n";
  // The kills by step always include one between the two renames.
  EXPECT_GT(landed, 0);
  EXPECT_LT(landed, trials);
  EXPECT_GT(cutBetween, 0);
}

}  // namespace
