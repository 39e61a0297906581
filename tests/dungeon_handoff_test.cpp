// The hand-off between the walk and the battle in the dungeon's frame: when a raised
// battle begins, what the dungeon does while it runs, the wait for a turn toward a way
// out, and the last spot of floor 4.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/record_3d.h"
#include "platform/fmod/fmod.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"

namespace {

using qmtest::Place;
using qmtest::PressAndSettle;

CDungeonScene& Scene() { return g_DungeonScene; }

// The camera of the last model drawn in the frame.
qm::e3d::Camera3D CameraOf(int frame) {
  qm::e3d::Camera3D camera;
  for (const auto& r : qmtest::FrameRecords(frame))
    if (r.kind == qm::e3d::RecordKind::kModel) camera = r.model->camera;
  return camera;
}

TEST(DungeonHandOff, ARandomBattleBeginsInTheNextFrameAndHoldsTheWalk) {
  auto game = qmtest::StartDungeon(qmtest::DungeonStart{});
  Place(5, 21, 1);  // floor 1's long corridor, looking toward x-1
  Scene().encounterRate = 100;
  PressAndSettle(*game, 'I');
  ASSERT_EQ(Scene().encounterPending, 1);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(Scene().queueActive, 0) << "the way ahead is open";
  game->RunFrames(1);
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(Scene().encounterPending, 0);
  EXPECT_FALSE(FSOUND_IsPlaying(g_Dungeon.bgmChannel));
  // While it runs, held walking keys neither walk nor wait as a command, and the camera is
  // still set every frame over the dungeon that is still drawn.
  qm::harness::PressKey('I');
  const int frame = qm::clock::FrameCount();
  game->RunFrames(20);
  EXPECT_EQ(Scene().cellX, 4);
  EXPECT_EQ(Scene().command, MOVE_NONE);
  EXPECT_EQ(Scene().motion, MOTION_IDLE);
  EXPECT_FLOAT_EQ(CameraOf(frame + 10).x, -12000.0f);
  EXPECT_FLOAT_EQ(CameraOf(frame + 10).yaw, 90.0f);
  qm::harness::ReleaseKey('I');
  // Won and over: the area music returns with the first battle-free frame, and the walk.
  ASSERT_TRUE(qmtest::FightToTheEnd(*game));
  game->RunFrames(1);
  EXPECT_TRUE(FSOUND_IsPlaying(g_Dungeon.bgmChannel));
  EXPECT_EQ(Scene().encounterRate, 10);
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().cellX, 3);
}

TEST(DungeonHandOff, ATurnTowardAWayOutComesBeforeTheBattle) {
  qmtest::DungeonStart start;
  start.sixtyFps = false;
  auto game = qmtest::StartDungeon(start);
  // Floor 1's corridor ends at (1, 21): walls ahead and on the left, the way back behind,
  // the cell toward y-1 is a wall, toward y+1 too; only behind is open.
  Place(2, 21, 1);
  Scene().encounterRate = 100;
  PressAndSettle(*game, 'I');
  ASSERT_EQ(Scene().encounterPending, 1);
  ASSERT_EQ(Scene().battleHold, 1);
  int frames = 0;
  while (g_Battle.state == BATTLE_NONE && frames < 100) {
    game->RunFrames(1);
    ++frames;
  }
  // Two fast quarter turns of 15 frames at 30 a second, then the start in the next frame.
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(Scene().facing, 3);
}

TEST(DungeonHandOff, TheLastSpotOfFloor4StartsTheLastBattle) {
  qmtest::DungeonStart start;
  start.floor = 4;
  auto game = qmtest::StartDungeon(start);
  ASSERT_EQ(g_Dungeon.loadedFloor, 4);
  Place(3, 12, 1);
  PressAndSettle(*game, 'I');
  ASSERT_TRUE(Scene().spotBattlePending);
  game->RunFrames(1);
  EXPECT_EQ(g_Battle.state, BATTLE_LAST_INTRO);
  EXPECT_TRUE(g_Battle.lastBattle);
  EXPECT_EQ(g_Battle.spotX, 2);
  EXPECT_EQ(g_Battle.spotY, 12);
  EXPECT_FALSE(Scene().spotBattlePending);
  EXPECT_FALSE(FSOUND_IsPlaying(g_Dungeon.bgmChannel));
}

}  // namespace
