// A save killed at any moment: a child process saves a slot, slowed at every step of the
// replacement, while the parent kills it at a random point. Afterwards the slot's full save
// is the old one or the new one and loads, its summary is the old or the new one, and the
// other slots are untouched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <filesystem>
#include <memory>
#include <random>

#include "game/load_tables.h"
#include "data/game_session.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "dungeon/dungeon.h"
#include "platform/file_replace.h"
#include "scenes/new_game_scene.h"
#include "scenes/save_game.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

unsigned g_stepSeed = 1;

void SlowStep(const char*) {
  g_stepSeed = g_stepSeed * 1103515245u + 12345u;
  ::usleep((g_stepSeed >> 8) % 400);
}

struct Saver {
  std::unique_ptr<GameSession> session = std::make_unique<GameSession>();
  std::unique_ptr<CDungeon> dungeon = std::make_unique<CDungeon>();
  Saver(int gold, int level) {
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    CNewGameScene newGame;
    newGame.party = &session->party;
    newGame.itemDb = &g_ItemDb;
    newGame.dungeon = dungeon.get();
    newGame.LoadNewPlayer();
    fs::current_path(previous);
    session->party.gold = gold;
    for (CharacterRecord& m : session->party.members) m.level = level;
    for (int floor = 1; floor <= kDungeonFloors; ++floor)
      for (int x = 0; x < 20; ++x)
        dungeon->mapData.treasureProgress[ProgressIndex(floor)][CellKey(x, gold % 25)] = {x, gold % 25, true, true, 30};
    session->showHelp = true;
  }
};

long Micros() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000L + t.tv_nsec / 1000;
}

// Saves in a child process, killed after `delayMicros` (or left to finish when negative).
void SaveInChild(Saver& saver, int slot, long delayMicros, unsigned seed) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    g_stepSeed = seed;
    qm::SetReplaceStepHook(SlowStep);
    ::_exit(SaveGame(saver.session.get(), saver.dungeon.get(), slot) ? 0 : 1);
  }
  if (delayMicros >= 0) {
    ::usleep(static_cast<useconds_t>(delayMicros));
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

TEST(SaveCrash, AKilledSaveLeavesTheOldSlotOrTheNewOne) {
  {
    const auto previous = fs::current_path();
    fs::current_path(QM_BIN_DIR);
    LoadGameTables(0);
    fs::current_path(previous);
  }
  qmtest::ScopedWorkDir dir;
  fs::create_directories("Data/Player");
  Saver parties[2] = {Saver(1111, 5), Saver(2222, 7)};
  Saver other(3333, 9);
  ASSERT_TRUE(SaveGame(other.session.get(), other.dungeon.get(), 0));
  ASSERT_TRUE(SaveGame(other.session.get(), other.dungeon.get(), 2));
  // The full save of each party, as it lands when nothing goes wrong.
  std::string bytes[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(SaveGame(parties[i].session.get(), parties[i].dungeon.get(), 3));
    bytes[i] = qmtest::ReadBytes("Data/Player/Save3.csv");
  }
  ASSERT_NE(bytes[0], bytes[1]);
  fs::remove("Data/Player/Save3.csv");
  fs::remove("Data/Player/SaveInfo3.csv");
  const std::string others[4] = {qmtest::ReadBytes("Data/Player/Save0.csv"), qmtest::ReadBytes("Data/Player/SaveInfo0.csv"),
                                 qmtest::ReadBytes("Data/Player/Save2.csv"), qmtest::ReadBytes("Data/Player/SaveInfo2.csv")};
  ASSERT_TRUE(SaveGame(parties[0].session.get(), parties[0].dungeon.get(), 1));

  // How long a whole save takes here, so that the kills fall all over it.
  const long begin = Micros();
  for (int i = 0; i < 3; ++i) SaveInChild(parties[i % 2], 1, -1, 7 + i);
  const long whole = (Micros() - begin) / 3;

  std::mt19937 random(20240611);
  int old = 0;  // the party of the slot's last complete save (the timing runs ended with party 0)
  int landed = 0;
  const int kTrials = 120;
  for (int trial = 0; trial < kTrials; ++trial) {
    const int target = trial % 2;
    const long delay = static_cast<long>(random() % static_cast<unsigned long>(whole * 3 / 2 + 1));
    SaveInChild(parties[target], 1, delay, random());

    const std::string save = qmtest::ReadBytes("Data/Player/Save1.csv");
    ASSERT_TRUE(save == bytes[0] || save == bytes[1]) << "trial " << trial << ": a save of " << save.size() << " bytes";
    const int now = save == bytes[1] ? 1 : 0;
    ASSERT_TRUE(now == old || now == target) << trial;
    PlayerData loaded;
    auto dungeon = std::make_unique<CDungeon>();
    ASSERT_TRUE(LoadSaveFile(1, &loaded, &g_ItemDb, dungeon.get(), nullptr)) << trial;
    EXPECT_EQ(loaded.gold, now ? 2222 : 1111);
    std::vector<SaveSlotInfo> infos;
    ReadSaveSlotInfos(&infos);
    ASSERT_EQ(infos[1].size(), 7u) << trial;
    // The summary is the one of the save before it or of this one; never newer than the save.
    const int level = infos[1][6];
    ASSERT_TRUE(level == 5 || level == 7) << trial;
    if (now == old) {
      EXPECT_EQ(level, old ? 7 : 5) << trial;
    }
    for (int i = 0; i < 4; ++i)
      ASSERT_EQ(qmtest::ReadBytes(i < 2 ? (i ? "Data/Player/SaveInfo0.csv" : "Data/Player/Save0.csv")
                                        : (i == 3 ? "Data/Player/SaveInfo2.csv" : "Data/Player/Save2.csv")),
                others[i]);
    landed += now != old;
    old = now;
    // A summary left behind by a kill between the two renames is made whole again.
    if (level != (now ? 7 : 5)) {
      ASSERT_TRUE(SaveGame(parties[now].session.get(), parties[now].dungeon.get(), 1));
    }
  }
  // Some kills came too late to stop the save, some too early to let it land.
  EXPECT_GT(landed, 0);
  EXPECT_LT(landed, kTrials);
}

}  // namespace
