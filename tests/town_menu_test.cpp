// The town's main menu and its simple submenus: the cursor, what each entry opens and
// refuses, the area choice that asks for the dungeon, the way back to the title, the key
// guide switch, the music and the release.
#include <gtest/gtest.h>

#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

TEST(TownMenu, CursorWrapsAndEntriesOpenOrRefuse) {
  TownRun run;
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kUp}));
  EXPECT_EQ(TownRun::town().mainCursor, TOWN_TITLE);
  ASSERT_TRUE(run.Keys({'K', kLeft, kRight}));  // left and right do nothing
  EXPECT_EQ(TownRun::town().mainCursor, TOWN_FORMATION);
  EXPECT_EQ(sounds.Since(), "cursor cursor");

  // The inn and the dungeon need a formation; the other entries open without one.
  struct Case {
    int entry;
    bool emptyFormation;
    bool opens;
    const char* sounds;
  };
  const Case cases[] = {
      {TOWN_INN, true, false, "error"},    {TOWN_DUNGEON, true, false, "error"},
      {TOWN_INN, false, true, "confirm"},  {TOWN_DUNGEON, false, true, "confirm"},
      {TOWN_FORMATION, true, true, "confirm"}, {TOWN_SAVE, true, true, "confirm"},
  };
  for (const Case& c : cases) {
    TownRun::party().formation = c.emptyFormation ? std::vector<int>{} : std::vector<int>{0, 1, 2};
    TownRun::town().mainCursor = c.entry;
    sounds.Mark();
    ASSERT_TRUE(run.Keys({kOk}));
    EXPECT_EQ(TownRun::town().submenuOpen, c.opens ? 1 : 0) << c.entry;
    EXPECT_EQ(sounds.Since(), c.sounds) << c.entry;
    TownRun::town().submenuOpen = 0;
  }
}

TEST(TownMenu, BackClosesEveryLevelButTheMainMenu) {
  TownRun run;
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({kBack}));  // nothing to leave on the main menu
  EXPECT_EQ(sounds.Since(), "");
  for (int entry = TOWN_FORMATION; entry <= TOWN_TITLE; ++entry) {
    TownRun::town().mainCursor = entry;
    ASSERT_TRUE(run.Keys({kOk, 'F'}));
    EXPECT_EQ(TownRun::town().submenuOpen, 0) << entry;
    EXPECT_EQ(TownRun::town().mainCursor, entry);
  }
}

TEST(TownMenu, AreaChoiceEntersTheDungeonOnTheChosenFloor) {
  struct Case {
    int deepest;
    std::vector<int> keys;  // from the area list's first row
    int floor;              // 0: the list closed without a choice
    int rows;               // areas and back, as drawn
  };
  const Case cases[] = {
      {1, {kOk}, 1, 2},
      {1, {kUp, kOk}, 0, 2},  // up from the only area wraps to back
      {4, {kOk}, 4, 5},
      {4, {kDown, kOk}, 3, 5},
      {3, {kDown, kOk}, 2, 4},
      {9, {kOk}, 4, 5},  // kept within the four floors
      {0, {kOk}, 1, 2},
  };
  for (const Case& c : cases) {
    TownRun run;
    TownRun::party().deepestFloor = c.deepest;
    g_Dungeon.requestedFloor = 0;
    TownRun::town().mainCursor = TOWN_DUNGEON;
    ASSERT_TRUE(run.Keys({kOk}));
    int areaRows = 0;
    for (const auto& t : LastTexts()) areaRows += t.fontHeight == 25 ? 1 : 0;
    EXPECT_EQ(areaRows, c.rows) << c.deepest;
    for (int key : c.keys) {
      qm::harness::TapKey(key);
      ASSERT_TRUE(run.Frames(1));
      if (g_Scene != SCENE_TOWN) break;
      ASSERT_TRUE(run.Frames(1));
    }
    if (c.floor == 0) {
      EXPECT_EQ(g_Scene, SCENE_TOWN);
      EXPECT_EQ(TownRun::town().submenuOpen, 0);
      EXPECT_EQ(g_Dungeon.requestedFloor, 0);
      continue;
    }
    EXPECT_EQ(g_Scene, SCENE_DUNGEON) << c.deepest;
    EXPECT_EQ(g_Dungeon.requestedFloor, c.floor) << c.deepest;
    const int music = TownRun::town().bgmChannel;
    EXPECT_TRUE(qm::audio::IsPlaying(qm::audio::Group::kMusic, music));
    ASSERT_TRUE(run.Frames(1));  // the switch lets the town go
    EXPECT_EQ(g_ActiveScene, SCENE_DUNGEON);
    EXPECT_FALSE(qm::audio::IsPlaying(qm::audio::Group::kMusic, music));
  }
}

TEST(TownMenu, BackToTitleAsksFirst) {
  TownRun run;
  SoundLog sounds;
  TownRun::town().mainCursor = TOWN_TITLE;
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_EQ(TownRun::town().yesNoCursor, 1);  // on "いいえ"
  EXPECT_TRUE(FindText(LastTexts(), "本当にタイトル画面にもどりますか？"));
  const unsigned before = timeGetTime();
  ASSERT_TRUE(run.Keys({kOk}));
  EXPECT_GE(timeGetTime() - before, 200u);  // the answer waits 200 ms, "いいえ" too
  EXPECT_EQ(TownRun::town().submenuOpen, 0);
  EXPECT_EQ(g_Scene, SCENE_TOWN);
  ASSERT_TRUE(run.Keys({kOk, kDown, kOk}));
  EXPECT_EQ(sounds.Since(), "confirm confirm confirm back cursor");
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  ASSERT_TRUE(run.Frames(1));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
}

TEST(TownMenu, HSwitchesTheKeyGuideAndTheTownMusicLoops) {
  TownRun run;
  const int music = TownRun::town().bgmChannel;
  EXPECT_TRUE(qm::audio::IsPlaying(qm::audio::Group::kMusic, music));
  EXPECT_EQ(qm::audio::PlayingCount(qm::audio::Group::kMusic), 1);  // the title's has stopped
  const bool shown = g_Session.showHelp;
  SoundLog sounds;
  ASSERT_TRUE(run.Keys({'H'}));
  EXPECT_EQ(g_Session.showHelp, !shown);
  EXPECT_EQ(sounds.Since(), "confirm");
  // The guide's strip for the town: sheet rows 40 to 60 at the bottom.
  bool strip = false;
  for (const auto& r : SpriteDraws(TownRun::LastFrame(), "help.png")) strip = strip || (r.v0 > 0.16f && r.v0 < 0.17f);
  EXPECT_EQ(strip, !shown);
  ASSERT_TRUE(run.Keys({'H'}));
  EXPECT_EQ(g_Session.showHelp, shown);
  EXPECT_EQ(TownRun::town().bgmChannel, music);
}

}  // namespace
