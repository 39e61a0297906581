// Walking the dungeon through the game's own frames: steps, turns and strafes at both
// frame rates, refused steps, the grid's edge, warps, the turn toward an opening before a
// battle, and the keys that are not walking keys.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/genrand.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/harness/harness.h"
#include "tests/dungeon_harness.h"

namespace {

using qm::audio::Group;
using qmtest::DungeonStart;
using qmtest::Place;
using qmtest::PressAndSettle;

// A 5 x 5 room (10..14, 10..14) with a dead-end corridor north of it (12, 5..9), a corridor
// west to the grid's edge (0..9, 12) and a closed cell (20, 20). Warps: from (14, 10) to the
// edge, from (13, 10) off the grid, from (10, 10) into the closed cell. Beyond the edge, at
// x = -1, a box that no push may reach.
DungeonStart Room(bool sixtyFps = true) {
  DungeonStart start;
  start.sixtyFps = sixtyFps;
  start.grid = qmtest::WalledGrid({"10-14,10-14", "12,5-9", "0-9,12", "20,20"});
  start.objects = {"12,12,2,0",     "14,10,3,0,0,12", "13,10,3,0,30,3",
                   "10,10,3,0,20,20", "-1,12,7,3,-1,0,1"};
  return start;
}

CDungeonScene& Scene() { return g_DungeonScene; }

TEST(DungeonWalk, EveryMoveTakesOneSecondAtEitherFrameRate) {
  struct Case {
    int key, x, y, facing;
  } cases[] = {
      {'I', 12, 11, 0},         {VK_UP, 12, 11, 0},    {'K', 12, 13, 0},  {VK_DOWN, 12, 13, 0},
      {'J', 11, 12, 0},         {VK_LEFT, 11, 12, 0},  {'L', 13, 12, 0},  {VK_RIGHT, 13, 12, 0},
      {'U', 12, 12, 1},         {'O', 12, 12, 3},
  };
  for (bool sixty : {true, false}) {
    auto game = qmtest::StartDungeon(Room(sixty));
    ASSERT_EQ(g_ActiveScene, SCENE_DUNGEON);
    const int second = sixty ? 60 : 30;
    for (const Case& c : cases) {
      Place(12, 12, 0);
      qm::harness::PressKey(c.key);
      game->RunFrames(1);
      qm::harness::ReleaseKey(c.key);
      // Halfway through, the camera has gone half a cell or turned 45 degrees.
      game->RunFrames(second / 2 - 1);
      if (c.facing == 0) {
        EXPECT_FLOAT_EQ(Scene().cameraPos[0], -36000.0f - 1500.0f * static_cast<float>(c.x - 12)) << c.key;
        EXPECT_FLOAT_EQ(Scene().cameraPos[2], 36000.0f + 1500.0f * static_cast<float>(c.y - 12)) << c.key;
      } else {
        EXPECT_FLOAT_EQ(Scene().yaw, c.facing == 1 ? 45.0f : 315.0f) << c.key;
      }
      EXPECT_NE(Scene().motion, MOTION_IDLE) << c.key;
      game->RunFrames(second / 2);
      EXPECT_EQ(Scene().motion, MOTION_IDLE) << c.key << (sixty ? " at 60" : " at 30");
      EXPECT_EQ(Scene().cellX, c.x) << c.key;
      EXPECT_EQ(Scene().cellY, c.y) << c.key;
      EXPECT_EQ(Scene().facing, c.facing) << c.key;
      EXPECT_FLOAT_EQ(Scene().cameraPos[0], -3000.0f * static_cast<float>(c.x));
      EXPECT_FLOAT_EQ(Scene().cameraPos[2], 3000.0f * static_cast<float>(c.y));
      EXPECT_FLOAT_EQ(Scene().yaw, 90.0f * static_cast<float>(c.facing));
    }
  }
}

TEST(DungeonWalk, AHeldKeyWalksOnWithoutAPause) {
  auto game = qmtest::StartDungeon(Room());
  Place(12, 14, 0);
  qm::harness::PressKey('I');
  game->RunFrames(60);
  EXPECT_EQ(Scene().cellY, 13);
  game->RunFrames(1);  // the next step starts on the first frame after the arrival
  EXPECT_EQ(Scene().motion, MOTION_MOVE);
  EXPECT_FLOAT_EQ(Scene().cameraPos[2], 3000.0f * 13 - 50.0f);
  game->RunFrames(59);
  EXPECT_EQ(Scene().cellY, 12);
  game->RunFrames(1);
  qm::harness::ReleaseKey('I');  // the step begun goes on to its cell
  game->RunFrames(59);
  EXPECT_EQ(Scene().cellY, 11);
  game->RunFrames(5);
  EXPECT_EQ(Scene().cellY, 11);
  EXPECT_EQ(Scene().motion, MOTION_IDLE);
}

TEST(DungeonWalk, StepsIntoWallsAndOffTheGridAreRefusedInTheSameFrame) {
  auto game = qmtest::StartDungeon(Room());
  struct Case {
    int x, y, facing, key;
  } cases[] = {
      {12, 5, 0, 'I'},   // the dead end's wall
      {10, 11, 0, 'J'},  // strafing into the room's wall
      {12, 14, 0, 'K'},  // stepping back into the wall
      {0, 12, 1, 'I'},   // the grid's edge: no step and no push
  };
  for (const Case& c : cases) {
    Place(c.x, c.y, c.facing);
    const int sounds = qm::audio::PlayingCount(Group::kEffects);
    EXPECT_EQ(PressAndSettle(*game, c.key), 1) << c.x << "," << c.y;
    EXPECT_EQ(Scene().cellX, c.x);
    EXPECT_EQ(Scene().cellY, c.y);
    EXPECT_EQ(qm::audio::PlayingCount(Group::kEffects), sounds);
    EXPECT_EQ(Scene().treasureMessage, 0) << "the box beyond the edge is never reached";
  }
}

TEST(DungeonWalk, AStepOntoAWarpLandsOnItsTarget) {
  auto game = qmtest::StartDungeon(Room());
  Place(14, 11, 0);
  const int sounds = qm::audio::PlayingCount(Group::kEffects);
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().cellX, 0);
  EXPECT_EQ(Scene().cellY, 12);
  EXPECT_EQ(Scene().destX, 0);
  EXPECT_FLOAT_EQ(Scene().cameraPos[0], 0.0f);
  EXPECT_FLOAT_EQ(Scene().cameraPos[2], 36000.0f);
  EXPECT_EQ(qm::audio::PlayingCount(Group::kEffects), sounds + 1);

  // Turning on a warp does not warp; a warp whose target is off the grid is not taken.
  Place(14, 10, 0);
  PressAndSettle(*game, 'U');
  EXPECT_EQ(Scene().cellX, 14);
  EXPECT_EQ(Scene().cellY, 10);
  Place(13, 11, 0);
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().cellX, 13);
  EXPECT_EQ(Scene().cellY, 10);
}

TEST(DungeonWalk, AnEncounterInADeadEndFirstTurnsThePartyTowardAWayOut) {
  auto game = qmtest::StartDungeon(Room());
  // Only the way back is open: an about-face of two fast quarter turns, one second in all,
  // with the keys not read meanwhile.
  Place(12, 6, 0);
  Scene().encounterRate = 100;  // certain
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().cellY, 5);
  EXPECT_EQ(Scene().encounterPending, 1);
  EXPECT_EQ(Scene().queueActive, 1);
  EXPECT_EQ(Scene().battleHold, 1);
  EXPECT_EQ(Scene().commandQueue, (std::deque<int>{TURN_LEFT_FAST, TURN_LEFT_FAST}));
  qm::harness::PressKey('I');
  game->RunFrames(30);
  EXPECT_EQ(Scene().facing, 1);
  EXPECT_EQ(Scene().battleHold, 1);
  game->RunFrames(30);
  qm::harness::ReleaseKey('I');
  EXPECT_EQ(Scene().facing, 2);
  EXPECT_EQ(Scene().cellY, 5) << "the held key walked nowhere";
  EXPECT_EQ(Scene().battleHold, 0);
  EXPECT_EQ(Scene().queueActive, 0);
  EXPECT_FLOAT_EQ(Scene().yaw, 180.0f);

  // With the cell ahead open nothing is queued.
  Scene().encounterPending = 0;
  Scene().encounterRate = 100;
  Place(12, 14, 0);
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().encounterPending, 1);
  EXPECT_EQ(Scene().queueActive, 0);
  EXPECT_EQ(Scene().battleHold, 0);

  // A cell closed on every side (reached by a warp) queues nothing either.
  Scene().encounterPending = 0;
  Scene().encounterRate = 100;
  Place(10, 11, 0);
  PressAndSettle(*game, 'I');
  EXPECT_EQ(Scene().cellX, 20);
  EXPECT_EQ(Scene().encounterPending, 1);
  EXPECT_EQ(Scene().queueActive, 0);
  EXPECT_EQ(Scene().battleHold, 0);
}

TEST(DungeonWalk, TheWayOutIsDrawnAmongTheOpenSides) {
  auto game = qmtest::StartDungeon(Room());
  // At (10, 10) facing x-1: the wall ahead; left (y+1) and behind (x+1) are open, right is not.
  std::set<std::deque<int>> chosen;
  for (unsigned seed = 1; seed <= 16; ++seed) {
    InitGenrand(seed);
    Place(10, 10, 1);
    Scene().encounterPending = 1;
    Scene().TurnToOpening(&g_Dungeon);
    chosen.insert(Scene().commandQueue);
    Scene().commandQueue.clear();
    Scene().queueActive = Scene().battleHold = 0;
  }
  const std::set<std::deque<int>> both = {{TURN_LEFT}, {TURN_LEFT_FAST, TURN_LEFT_FAST}};
  EXPECT_EQ(chosen, both);
}

// F or Esc pressed with a walking key from standstill opens the menu and the party stays
// where it stands: no step or turn runs under the menu, so no arrival can raise a battle.
TEST(DungeonWalk, AFrameThatOpensTheMenuStartsNoMove) {
  auto game = qmtest::StartDungeon(Room());
  const int backs[] = {'F', VK_ESCAPE};
  const int walks[] = {'I', 'O', VK_LEFT};
  for (int back : backs) {
    for (int walk : walks) {
      Place(12, 12, 0);
      const int steps = Scene().steps;
      qm::harness::PressKey(walk);
      qm::harness::PressKey(back);
      game->RunFrames(1);
      qm::harness::ReleaseKey(back);
      qm::harness::ReleaseKey(walk);
      EXPECT_EQ(Scene().page, PAGE_MENU) << walk;
      game->RunFrames(60);
      EXPECT_EQ(Scene().motion, MOTION_IDLE) << walk;
      EXPECT_EQ(Scene().cellX, 12) << walk;
      EXPECT_EQ(Scene().cellY, 12) << walk;
      EXPECT_EQ(Scene().facing, 0) << walk;
      EXPECT_FLOAT_EQ(Scene().cameraPos[2], 36000.0f) << walk;
      EXPECT_FLOAT_EQ(Scene().yaw, 0.0f) << walk;
      EXPECT_EQ(Scene().steps, steps) << walk;
      qmtest::TapAndRun(*game, back);  // closes the menu
      game->RunFrames(1);
      ASSERT_EQ(Scene().page, PAGE_NONE) << walk;
    }
  }
}

TEST(DungeonWalk, HelpKeyAndTheTutorialsOwnKeys) {
  auto game = qmtest::StartDungeon(Room());
  const bool shown = g_Session.showHelp;
  qmtest::TapAndRun(*game, 'H');
  EXPECT_EQ(g_Session.showHelp, !shown);
  // F while walking asks for the menu; in the tutorial it ends the walk and H does nothing.
  qm::harness::PressKey('F');
  bool help = false;
  EXPECT_EQ(Scene().ReadInput(&help), 0);
  EXPECT_EQ(Scene().menuRequest, 1);
  qm::harness::ReleaseKey('F');
  Scene().ReadInput(&help);
  g_Scene = SCENE_TUTORIAL;
  qm::harness::PressKey('H');
  EXPECT_EQ(Scene().ReadInput(&help), 0);
  EXPECT_FALSE(help);
  qm::harness::ReleaseKey('H');
  qm::harness::PressKey('F');
  EXPECT_EQ(Scene().ReadInput(&help), 1000);
  qm::harness::ReleaseKey('F');
  Scene().ReadInput(&help);
  g_Scene = SCENE_DUNGEON;
  // Space without an encounter bonus is not a dash.
  Scene().dashBonus = 0;
  qm::harness::PressKey(VK_SPACE);
  Scene().ReadInput(&help);
  EXPECT_EQ(Scene().dashHeld, 0);
  Scene().dashBonus = 8;
  Scene().ReadInput(&help);
  EXPECT_EQ(Scene().dashHeld, 1);
  qm::harness::ReleaseKey(VK_SPACE);
}

}  // namespace
