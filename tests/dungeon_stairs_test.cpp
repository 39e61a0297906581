// The stairs prompts on the shipped floors: every flight between floors 1 to 4 down and
// back up, each landing at the foot of the other floor's stairs; the prompts' entries, the
// escape to the town (which then runs), the key held into the stairs, and the flights that
// lead off the four floors or off the grid.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"

namespace {

using qmtest::Place;
using qmtest::PressAndSettle;

CDungeonScene& Scene() { return g_DungeonScene; }

constexpr const char* kStep = "Material\\SE\\Dungeon\\Step.wav";
constexpr const char* kBack = "Material\\SE\\Dungeon\\Push2.wav";
constexpr const char* kError = "Material\\SE\\Dungeon\\Empty.wav";

std::unique_ptr<qmtest::GameRun> Start(int floor) {
  qmtest::DungeonStart start;
  start.floor = floor;
  return qmtest::StartDungeon(start);
}

// A flight down: where the party pushes against the down stairs of `floor`, and where it
// lands on the floor below, facing as it did; `upFacing` faces the up stairs there.
struct Flight {
  int floor, x, y, facing;
  int landX, landY, upFacing;
};

const Flight kFlights[] = {
    {1, 21, 3, 0, 3, 21, 2},
    {2, 22, 3, 0, 20, 21, 2},
    {3, 3, 12, 1, 21, 12, 3},
};

TEST(DungeonStairs, EveryFlightDownAndBackUpLandsAtTheFootOfTheOtherStairs) {
  auto game = Start(1);
  for (const Flight& f : kFlights) {
    Place(f.x, f.y, f.facing);
    PressAndSettle(*game, 'I');
    ASSERT_EQ(Scene().page, PAGE_DOWN_PROMPT) << f.floor;
    EXPECT_EQ(Scene().entryCount, 3);
    const DWORD before = timeGetTime();
    EXPECT_TRUE(qmtest::Tap(*game, VK_RETURN, kStep)) << f.floor;
    EXPECT_GE(timeGetTime() - before, 1000u);
    game->RunFrames(1);
    EXPECT_EQ(g_Dungeon.requestedFloor, f.floor + 1);
    EXPECT_EQ(g_Dungeon.loadedFloor, f.floor + 1);
    EXPECT_EQ(Scene().page, PAGE_NONE);
    EXPECT_EQ(Scene().cellX, f.landX) << f.floor;
    EXPECT_EQ(Scene().cellY, f.landY) << f.floor;
    EXPECT_EQ(Scene().facing, f.facing) << "the facing does not change";
    EXPECT_FLOAT_EQ(Scene().cameraPos[0], -3000.0f * static_cast<float>(f.landX));
    EXPECT_FLOAT_EQ(Scene().cameraPos[2], 3000.0f * static_cast<float>(f.landY));
    EXPECT_EQ(Scene().lastScannedFloor, f.floor + 1) << "the new floor's neighbours were scanned";
  }
  // And back up from where each flight lands (the last one where it left the party), turned
  // round to the stairs there.
  for (int i = 2; i >= 0; --i) {
    const Flight& f = kFlights[i];
    if (i < 2) Place(f.landX, f.landY, f.facing);
    qmtest::Face(*game, f.upFacing);
    PressAndSettle(*game, 'I');
    ASSERT_EQ(Scene().page, PAGE_UP_PROMPT) << f.floor + 1;
    EXPECT_EQ(Scene().entry, 0);
    EXPECT_TRUE(qmtest::Tap(*game, VK_RETURN, kStep));
    game->RunFrames(1);
    EXPECT_EQ(g_Dungeon.loadedFloor, f.floor);
    EXPECT_EQ(Scene().cellX, f.x) << f.floor;
    EXPECT_EQ(Scene().cellY, f.y) << f.floor;
  }
}

// A prompt's entry chosen: what it leaves the scene doing.
struct PromptCase {
  const char* name;
  int floor, x, y, facing;
  int page;
  int downs;  // cursor moves before the confirm
  const char* sound;
  int scene;  // the scene asked for
};

void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

const PromptCase kPrompts[] = {
    {"FloorOneUpEscapes", 1, 12, 21, 2, PAGE_ESCAPE_PROMPT, 0, kStep, SCENE_TOWN},
    {"FloorOneUpCancels", 1, 12, 21, 2, PAGE_ESCAPE_PROMPT, 1, kBack, SCENE_DUNGEON},
    {"FloorOneUpWrapsToEscape", 1, 12, 21, 2, PAGE_ESCAPE_PROMPT, 2, kStep, SCENE_TOWN},
    {"FloorTwoUpEscapes", 2, 3, 21, 2, PAGE_UP_PROMPT, 1, kStep, SCENE_TOWN},
    {"FloorTwoUpCancels", 2, 3, 21, 2, PAGE_UP_PROMPT, 2, kBack, SCENE_DUNGEON},
    {"FloorTwoDownEscapes", 2, 22, 3, 0, PAGE_DOWN_PROMPT, 1, kStep, SCENE_TOWN},
    {"FloorTwoDownCancels", 2, 22, 3, 0, PAGE_DOWN_PROMPT, 2, kBack, SCENE_DUNGEON},
};

class DungeonPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(DungeonPrompt, EntryDoesWhatItSays) {
  const PromptCase& c = GetParam();
  auto game = Start(c.floor);
  Place(c.x, c.y, c.facing);
  PressAndSettle(*game, 'I');
  ASSERT_EQ(Scene().page, c.page);
  EXPECT_EQ(Scene().entryCount, c.page == PAGE_ESCAPE_PROMPT ? 2 : 3);
  for (int i = 0; i < c.downs; ++i) qmtest::Tap(*game, VK_DOWN);
  EXPECT_TRUE(qmtest::Tap(*game, VK_RETURN, c.sound));
  EXPECT_EQ(g_Scene, c.scene);
  EXPECT_EQ(g_Dungeon.requestedFloor, c.floor);
  if (c.scene == SCENE_DUNGEON) {
    EXPECT_EQ(Scene().page, PAGE_NONE);
    EXPECT_EQ(Scene().upStairsPrompt + Scene().downStairsPrompt, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, DungeonPrompt, ::testing::ValuesIn(kPrompts),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST(DungeonStairs, FloorOnesEscapeTakesThePartyToTheTown) {
  auto game = Start(1);
  Place(12, 21, 2);
  PressAndSettle(*game, 'I');
  ASSERT_EQ(Scene().page, PAGE_ESCAPE_PROMPT);
  qmtest::Tap(*game, VK_RETURN);
  ASSERT_EQ(g_Scene, SCENE_TOWN);
  ASSERT_TRUE(qmtest::RunUntilScene(*game, SCENE_TOWN));
  game->RunFrames(1);
  const int frame = qm::clock::FrameCount();
  EXPECT_EQ(qmtest::TextDraws(frame, "武器屋").size(), 1u) << "the town's main menu";
  EXPECT_EQ(qmtest::TextDraws(frame, "宿屋").size(), 1u);
}

TEST(DungeonStairs, FOrEscCancelsEveryPrompt) {
  const PromptCase prompts[] = {kPrompts[0], kPrompts[3], kPrompts[5]};
  for (const PromptCase& c : prompts) {
    auto game = Start(c.floor);
    Place(c.x, c.y, c.facing);
    PressAndSettle(*game, 'I');
    ASSERT_EQ(Scene().page, c.page);
    EXPECT_TRUE(qmtest::Tap(*game, c.page == PAGE_DOWN_PROMPT ? static_cast<int>('F') : VK_ESCAPE, kBack)) << c.name;
    EXPECT_EQ(Scene().page, PAGE_NONE) << c.name;
    EXPECT_EQ(Scene().upStairsPrompt + Scene().downStairsPrompt, 0);
    EXPECT_EQ(g_DungeonHidden, 0) << "a prompt is no menu";
  }
}

// The key that walked into the stairs is still down when the prompt opens: it moves the
// cursor only once held half a second, then six times a second.
TEST(DungeonStairs, AKeyHeldIntoTheStairsRepeatsOnlyAfterHalfASecond) {
  for (const bool sixty : {true, false}) {
    qmtest::DungeonStart start;
    start.floor = 2;
    start.sixtyFps = sixty;
    auto game = qmtest::StartDungeon(start);
    const int step = sixty ? 1 : 2;
    Place(3, 21, 2);
    qm::harness::PressKey('I');
    game->RunFrames(1);
    ASSERT_EQ(Scene().page, PAGE_UP_PROMPT);
    std::vector<int> moves;  // the frames after the push on which the entry changed
    int last = Scene().entry;
    for (int frame = 1; frame <= 60 / step; ++frame) {
      game->RunFrames(1);
      if (Scene().entry != last) moves.push_back(frame);
      last = Scene().entry;
    }
    qm::harness::ReleaseKey('I');
    // Counted afresh from the push: more than 30 / step frames held, then every 10 / step.
    EXPECT_EQ(moves, sixty ? (std::vector<int>{31, 41, 51}) : (std::vector<int>{16, 21, 26})) << (sixty ? 60 : 30);
    EXPECT_EQ(Scene().entry, 0) << "up three times round the three entries";
  }
}

// Stairs that would lead above floor 1, below floor 4 or off the grid are refused.
TEST(DungeonStairs, AFlightOffTheFourFloorsOrTheGridIsRefused) {
  struct Case {
    int floor;
    bool down;
    int targetX, targetY;
  };
  const Case cases[] = {{4, true, 5, 5}, {2, false, 25, 3}, {2, true, 3, -1}};
  for (const Case& c : cases) {
    auto game = Start(c.floor);
    Scene().stairsRecord.targetX = c.targetX;
    Scene().stairsRecord.targetY = c.targetY;
    (c.down ? Scene().downStairsPrompt : Scene().upStairsPrompt) = 1;
    game->RunFrames(1);
    ASSERT_EQ(Scene().page, c.down ? PAGE_DOWN_PROMPT : PAGE_UP_PROMPT);
    const int x = Scene().cellX, y = Scene().cellY;
    EXPECT_TRUE(qmtest::Tap(*game, VK_RETURN, kError)) << c.floor;
    game->RunFrames(1);
    EXPECT_EQ(g_Dungeon.loadedFloor, c.floor);
    EXPECT_EQ(Scene().cellX, x);
    EXPECT_EQ(Scene().cellY, y);
    EXPECT_EQ(Scene().page, c.down ? PAGE_DOWN_PROMPT : PAGE_UP_PROMPT) << "the prompt stays for another choice";
  }
}

}  // namespace
