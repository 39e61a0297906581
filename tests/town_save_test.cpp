// The save submenu: an empty slot saved at once, a used one behind the overwrite prompt
// (accepted and refused), also when only its full save can be told, the table read back
// from the disk after each save, and a save that fails keeping the slot's old files.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/global_objects.h"
#include "data/save_game.h"
#include "tests/test_util.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

// The level a slot's summary holds; 0 when the slot is empty.
int SavedLevel(int slot) {
  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  return infos.at(static_cast<std::size_t>(slot)).size() == 7 ? infos[static_cast<std::size_t>(slot)][6] : 0;
}

void OpenSave(TownRun& run) {
  TownRun::town().mainCursor = TOWN_SAVE;
  ASSERT_TRUE(run.Keys({kOk}));
}

TEST(TownSave, EmptySlotSavesAtOnceAndUsedSlotAsksFirst) {
  TownRun run;
  PlayerData& party = TownRun::party();
  OpenSave(run);
  EXPECT_EQ(SavedLevel(2), 0);
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kDown, kDown, kOk}));
  EXPECT_EQ(sounds.Since(), "confirm cursor cursor");
  EXPECT_EQ(TownRun::town().overwritePromptOpen, 0);
  EXPECT_EQ(SavedLevel(2), 1);
  EXPECT_EQ(TownRun::town().slotInfos.at(2).size(), 7u);  // the table shows what is on the disk

  struct Case {
    const char* name;
    std::vector<int> keys;  // at the prompt, which opens on "はい"
    int level;              // the slot's level afterwards
    const char* sounds;
  };
  const Case cases[] = {
      {"accepted", {kOk}, 6, "confirm"},
      {"refused", {kDown, kOk}, 1, "back cursor"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SaveGame(g_Session, 2));  // the slot as it was
    ReadSaveSlotInfos(&TownRun::town().slotInfos);
    party.members[1].level = 6;
    party.gold = 4321;
    sounds.Mark();
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(TownRun::town().overwritePromptOpen, 1) << c.name;
    EXPECT_EQ(TownRun::town().yesNoCursor, 0) << c.name;
    EXPECT_TRUE(FindText(LastTexts(), "上書きしますか？")) << c.name;
    EXPECT_EQ(SavedLevel(2), 1) << c.name;
    ASSERT_TRUE(run.Keys(c.keys));
    EXPECT_EQ(TownRun::town().overwritePromptOpen, 0) << c.name;
    EXPECT_EQ(SavedLevel(2), c.level) << c.name;
    EXPECT_EQ(sounds.Since(), std::string("confirm ") + c.sounds) << c.name;
    party.members[1].level = 1;
  }
  // What the accepted overwrite wrote loads back.
  ASSERT_TRUE(run.Keys({kOk, kOk}));
  auto loaded = std::make_unique<GameSession>();
  ASSERT_TRUE(LoadGame(*loaded, 2, g_ItemDb, [] {}));
  EXPECT_EQ(loaded->party.gold, 4321);
  EXPECT_EQ(loaded->party.formation, (std::vector<int>{0, 1, 2}));
}

TEST(TownSave, ASlotWhoseSummaryCannotBeReadAsksBeforeItsFullSaveIsOverwritten) {
  TownRun run;
  OpenSave(run);
  const struct {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"a damaged summary", [] { qmtest::WriteBytes("Data/Player/SaveInfo0.csv", std::string(100, '\x5a')); }},
      {"no summary", [] { std::filesystem::remove("Data/Player/SaveInfo0.csv"); }},
  };
  for (const auto& c : cases) {
    TownRun::party().members[1].level = 1;
    ASSERT_TRUE(SaveGame(g_Session, 0));
    const std::string save = ReadBytes("Data/Player/Save0.csv");
    c.spoil();
    ReadSaveSlotInfos(&TownRun::town().slotInfos);
    EXPECT_EQ(TownRun::town().slotInfos.at(0).size(), 0u) << c.what;  // the table shows it empty
    TownRun::party().members[1].level = 6;
    SoundLog sounds;
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(TownRun::town().overwritePromptOpen, 1) << c.what;
    EXPECT_TRUE(FindText(LastTexts(), "上書きしますか？")) << c.what;
    EXPECT_TRUE(ReadBytes("Data/Player/Save0.csv") == save) << c.what << ": overwritten";
    ASSERT_TRUE(run.Keys({kDown, kOk}));  // いいえ
    EXPECT_EQ(sounds.Since(), "confirm back cursor") << c.what;
    EXPECT_TRUE(ReadBytes("Data/Player/Save0.csv") == save) << c.what << ": overwritten";
  }
  // Accepted, the prompt saves over it.
  ASSERT_TRUE(run.Keys({kOk, kOk}));
  EXPECT_EQ(SavedLevel(0), 6);
}

TEST(TownSave, BackAtThePromptReturnsToTheFirstSlot) {
  TownRun run;
  ASSERT_TRUE(SaveGame(g_Session, 3));
  OpenSave(run);
  ASSERT_TRUE(run.Keys({kUp, kUp, kOk}));
  ASSERT_EQ(TownRun::town().overwritePromptOpen, 1);
  ASSERT_TRUE(run.Keys({kBack}));
  EXPECT_EQ(TownRun::town().overwritePromptOpen, 0);
  EXPECT_EQ(TownRun::town().saveSlot, 0);
  EXPECT_EQ(TownRun::town().submenuOpen, 1);
  ASSERT_TRUE(run.Keys({kBack}));
  EXPECT_EQ(TownRun::town().submenuOpen, 0);
}

TEST(TownSave, RowsShowUsedEmptyAndChosenSlots) {
  TownRun run;
  ASSERT_TRUE(SaveGame(g_Session, 1));
  TownRun::party().members[2].level = 12;
  ASSERT_TRUE(SaveGame(g_Session, 4));
  OpenSave(run);
  ASSERT_TRUE(run.Keys({kDown, kDown, kDown}));
  const auto texts = LastTexts();
  struct Row {
    const char* label;
    int r, g;
  };
  const Row rows[] = {{"DATA1", 128, 128}, {"DATA2", 255, 255}, {"DATA3", 128, 128}, {"DATA4", 255, 64}, {"DATA5", 255, 255}};
  for (const Row& row : rows) {
    const auto text = FindText(texts, row.label);
    ASSERT_TRUE(text) << row.label;
    EXPECT_EQ(text->r, row.r) << row.label;
    EXPECT_EQ(text->g, row.g) << row.label;
  }
  EXPECT_TRUE(FindText(texts, "12"));  // slot 5's highest level, "%2d"
  EXPECT_TRUE(FindText(texts, " 1"));
}

TEST(TownSave, FailedSaveKeepsTheOldSlotAndSoundsTheError) {
  TownRun run;
  ASSERT_TRUE(SaveGame(g_Session, 0));
  TownRun::party().members[0].level = 8;
  // The full save's temporary file cannot be made: a folder that is not empty stands in its
  // place (an empty one is removed).
  std::filesystem::create_directories("Data/Player/Save0.csv.tmp/kept");
  std::filesystem::create_directories("Data/Player/Save1.csv.tmp/kept");
  OpenSave(run);
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kOk, kOk}));  // over the used first slot, prompt accepted
  EXPECT_EQ(sounds.Since(), "confirm error");
  EXPECT_EQ(SavedLevel(0), 1);
  sounds.Mark();
  ASSERT_TRUE(run.Keys({kDown, kOk}));  // the empty second slot
  EXPECT_EQ(sounds.Since(), "cursor error");
  EXPECT_EQ(SavedLevel(1), 0);
  EXPECT_EQ(TownRun::town().slotInfos.at(1).size(), 0u);
}

}  // namespace
