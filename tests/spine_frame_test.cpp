// The frame loop, the scene switch and the shutdown, on the record backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/scene_id.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/title_scene.h"
#include "tests/spine_harness.h"

namespace {

using qm::e3d::RecordKind;
using qmtest::FrameRecords;
using qmtest::GameRun;

std::vector<RecordKind> Kinds(int frame) {
  std::vector<RecordKind> kinds;
  for (const auto& r : FrameRecords(frame)) kinds.push_back(r.kind);
  return kinds;
}

bool Contains(const std::vector<std::string>& list, const std::string& suffix) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& s) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
  });
}

TEST(SpineFrame, DrawnFrameRunsThePassesInOrder) {
  GameRun game;
  ASSERT_TRUE(game.RunFrames(2));
  // A frame of the logo's delay: background, the chrome in the first batch, an empty second
  // batch, the FPS text last.
  const std::vector<RecordKind> expected = {
      RecordKind::kBeginScene, RecordKind::kBackground, RecordKind::kBeginSprite, RecordKind::kSprite,
      RecordKind::kSprite,     RecordKind::kSprite,     RecordKind::kEndSprite,   RecordKind::kBeginSprite,
      RecordKind::kEndSprite,  RecordKind::kText,       RecordKind::kEndScene,    RecordKind::kPresent};
  EXPECT_EQ(Kinds(2), expected);
  auto records = FrameRecords(2);
  EXPECT_NE(records[1].path.find("logo_background.bmp"), std::string::npos);
  EXPECT_NE(records[3].path.find("frame3_800.png"), std::string::npos);
  EXPECT_EQ(records[9].id, -1);
  EXPECT_EQ(records[9].text, "FPS : 30");
  EXPECT_EQ(records[9].x, 700);
  EXPECT_EQ(records[9].y, 40);
}

TEST(SpineFrame, RequestInUpdateSkipsTheDrawButNotTheWait) {
  GameRun game;
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
  qm::harness::TapKey(VK_RETURN);  // New Game
  int frame = qm::clock::FrameCount() + 1;
  std::uint32_t before = qm::clock::NowMs();
  ASSERT_TRUE(game.RunFrames(1));
  EXPECT_TRUE(FrameRecords(frame).empty());
  EXPECT_GE(qm::clock::NowMs() - before, 200u + 33u);  // the 200 ms sleep and the frame wait
  // The next frame switches and is drawn: the title's background stays under the new
  // scene's pictures and text, then the present.
  ASSERT_TRUE(game.RunFrames(1));
  EXPECT_EQ(g_ActiveScene, SCENE_NEWGAME);
  const std::vector<RecordKind> kinds = Kinds(frame + 1);
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], RecordKind::kBeginScene);
  EXPECT_EQ(kinds[1], RecordKind::kBackground);
  EXPECT_EQ(kinds.back(), RecordKind::kPresent);
  EXPECT_EQ(qmtest::SpriteDraws(frame + 1, "Chara0.bmp").size(), 1u);
  EXPECT_EQ(qm::audio::PlayingCount(qm::audio::Group::kMusic), 1);  // the title music goes on
}

TEST(SpineFrame, RequestInDrawPassStillPresentsWithFps) {
  GameRun game;
  ASSERT_TRUE(game.RunFrames(71));
  EXPECT_EQ(g_Scene, SCENE_LOGO);
  ASSERT_TRUE(game.RunFrames(1));  // frame 72 at 30 per second: the logo asks for the title
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  EXPECT_EQ(g_ActiveScene, SCENE_LOGO);
  auto kinds = Kinds(72);
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.back(), RecordKind::kPresent);
  auto records = FrameRecords(72);
  EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const auto& r) { return r.text == "FPS : 30"; }));
  // The chrome of that batch is still drawn after the request.
  EXPECT_EQ(qmtest::SpriteDraws(72, "close.png").size(), 1u);
  // The switch frame is drawn: the title's first frame follows at once.
  ASSERT_TRUE(game.RunFrames(1));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  EXPECT_EQ(qmtest::SpriteDraws(73, "Quillmarch.bmp").size(), 1u);
}

TEST(SpineFrame, F12OnTheLogoReleasesTheLogoAndTheChrome) {
  {
    GameRun game;
    ASSERT_TRUE(game.RunFrames(3));
    qm::harness::PressKey(VK_F12);
    EXPECT_FALSE(game.Turn());
    EXPECT_TRUE(game.ended());
  }
  auto released = qmtest::ReleasedBeforeBye();
  for (const char* name : {"logo_background.bmp", "brindock.png", "frame3_800.png", "Title\\minimize.png",
                           "Title\\close.png", "help.png"}) {
    EXPECT_TRUE(Contains(released, name)) << name;
  }
  EXPECT_FALSE(Contains(released, "minimize_push.png"));  // left to E3DBye
  EXPECT_FALSE(Contains(released, "close_push.png"));
}

TEST(SpineFrame, F12OnTheTitleLeavesTheTitleToTheKit) {
  {
    GameRun game;
    ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
    qm::harness::PressKey(VK_F12);
    EXPECT_FALSE(game.Turn());
  }
  auto released = qmtest::ReleasedBeforeBye();
  EXPECT_FALSE(Contains(released, "Quillmarch.bmp"));
  EXPECT_TRUE(Contains(released, "frame3_800.png"));
}

TEST(SpineFrame, ExitOnTheTitleReleasesTheTitle) {
  {
    GameRun game;
    ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
    qm::harness::TapKey(VK_UP);  // New Game -> Exit
    ASSERT_TRUE(game.RunFrames(1));
    qm::harness::TapKey(VK_SPACE);
    ASSERT_TRUE(game.RunFrames(1));
    EXPECT_EQ(g_Scene, SCENE_QUIT);
    EXPECT_FALSE(game.Turn());
  }
  auto released = qmtest::ReleasedBeforeBye();
  for (const char* name : {"logo_background.bmp", "Quillmarch.bmp", "Title.png", "v2.png", "Select.wav",
                           "Start.wav", "Exit.wav"}) {
    EXPECT_TRUE(Contains(released, name)) << name;
  }
}

TEST(SpineFrame, FrameLimitClosesTheWindowThroughWmDestroy) {
  qmtest::GameOptions options;
  options.frameLimit = 5;
  GameRun game(options);
  int turns = 0;
  while (game.Turn() && turns < 100) ++turns;
  EXPECT_TRUE(game.ended());
  EXPECT_EQ(qm::clock::FrameCount(), 5);
  EXPECT_FALSE(qm::harness::WindowExists());
  // One shutdown only: a single E3DBye in the record.
  const auto& all = qm::e3d::Records();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& r) { return r.kind == RecordKind::kBye; }), 1);
}

TEST(SpineFrame, KeyScriptDrivesTheTitle) {
  qmtest::ScopedWorkDir scriptDir;
  std::string script = scriptDir.path() + "/keys.txt";
  {
    std::ofstream out(script);
    out << "# frame key action\n80 K down\n81 K up\n90 DOWN tap\n";
  }
  qmtest::GameOptions options;
  options.inputScript = script;
  GameRun game(options);
  ASSERT_TRUE(game.RunFrames(95));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  EXPECT_EQ(g_TitleScene.cursor, 2);
}

TEST(SpineFrame, ConfigSwitchesAndVolumesReachTheMixer) {
  qmtest::GameOptions options;
  options.config = qmtest::ConfigFields(0, 1);
  options.config[3] = "1";   // music off
  options.config[6] = "30";  // sound effects at 30
  GameRun game(options);
  EXPECT_EQ(qm::audio::GroupVolume(qm::audio::Group::kMusic), 0);
  EXPECT_EQ(qm::audio::GroupVolume(qm::audio::Group::kEffects), 30 * 128 / 100);
}

}  // namespace
