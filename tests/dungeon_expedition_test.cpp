// A scripted expedition on the shipped floor 1, walked and fought through the game's own
// frames: the copper key from its box, the copper door it opens, the random battles met on
// the way and the cellar's guardian on its spot, typed down word by word, and the walk
// going on after each fight.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/fmod/fmod.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"

namespace {

CDungeonScene& Scene() { return g_DungeonScene; }

TEST(DungeonExpedition, Floor1BoxDoorRandomBattlesAndTheGuardian) {
  qmtest::DungeonStart start;
  start.sixtyFps = false;
  auto game = qmtest::StartDungeon(start);
  ASSERT_EQ(g_ActiveScene, SCENE_DUNGEON);
  ASSERT_EQ(Scene().cellX, 12);
  ASSERT_EQ(Scene().cellY, 21);

  int randomBattles = 0, spotBattles = 0;
  bool wentOn = true;
  auto fight = [&] {
    const bool special = g_Battle.specialBattle;
    (special ? spotBattles : randomBattles) += 1;
    EXPECT_FALSE(FSOUND_IsPlaying(g_Dungeon.bgmChannel)) << "the area music gives way to the battle's";
    ASSERT_TRUE(qmtest::FightToTheEnd(*game));
    if (special) {
      EXPECT_TRUE(g_Dungeon.mapData.spotProgress[0][CellKey(g_Battle.spotX, g_Battle.spotY)].done);
    }
    game->RunFrames(1);
    // Exploration resumes: the music again, the gauge reset after a random battle.
    wentOn = wentOn && FSOUND_IsPlaying(g_Dungeon.bgmChannel) && Scene().motion == MOTION_IDLE;
    if (!special) wentOn = wentOn && Scene().encounterRate == 10 && Scene().steps == 0;
  };

  // The copper key lies in the box at (1, 8), opened from the south.
  ASSERT_TRUE(qmtest::WalkTo(*game, 1, 9, fight));
  qmtest::Face(*game, 0);
  qmtest::PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().treasureMessage, TREASURE_OPENED);
  EXPECT_EQ(g_Session.party.keys.count(5), 1u);
  qmtest::TapAndRun(*game, VK_RETURN);
  EXPECT_EQ(Scene().page, PAGE_NONE);

  // It opens the store's door at (19, 17) from the west, and the party walks in.
  ASSERT_TRUE(qmtest::WalkTo(*game, 18, 17, fight));
  qmtest::Face(*game, 3);
  qmtest::PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().doorMessage, DOOR_KEY_USED);
  game->RunFrames(1);
  qmtest::TapAndRun(*game, VK_RETURN);
  EXPECT_EQ(Scene().doorMessage, DOOR_OPENED);
  game->RunFrames(1);
  qmtest::TapAndRun(*game, VK_RETURN);
  EXPECT_EQ(Scene().page, PAGE_NONE);
  EXPECT_EQ(g_Dungeon.mapData.cellType[19 * 25 + 17], 0);
  ASSERT_TRUE(qmtest::WalkTo(*game, 20, 17, fight));

  // The cellar's guardian waits on its spot at (9, 5).
  ASSERT_TRUE(qmtest::WalkTo(*game, 9, 5, fight));
  EXPECT_EQ(spotBattles, 1);
  EXPECT_GE(randomBattles, 1);
  EXPECT_TRUE(wentOn);
  // The guardian's fire crest came to the party; won, the spot lets it pass.
  EXPECT_TRUE(g_Session.party.HasItem(12));
  ASSERT_TRUE(qmtest::WalkTo(*game, 9, 8, fight));
  ASSERT_TRUE(qmtest::WalkTo(*game, 9, 5, fight));
  EXPECT_EQ(spotBattles, 1);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(g_Scene, SCENE_DUNGEON);
}

}  // namespace
