// The title: its fade, its menu over the key rules, its sounds and music.
#include <gtest/gtest.h>

#include <memory>

#include "core/game_config.h"
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/main_globals.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/easy3d.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/title_scene.h"
#include "tests/spine_harness.h"

namespace {

using qm::audio::Group;
using qmtest::GameRun;

// Screen 1 at the given frame rate: 0 for 30 frames a second, 1 for 60.
std::unique_ptr<GameRun> StartOnTitle(int frameRate) {
  qmtest::GameOptions options;
  options.config = qmtest::ConfigFields(frameRate, 1);
  auto game = std::make_unique<GameRun>(options);
  EXPECT_TRUE(qmtest::RunUntilScene(*game, SCENE_TITLE));
  return game;
}

TEST(ScenesTitleMenu, FadeRunsFrom7To239ThenStaysOpaque) {
  auto game = StartOnTitle(1);
  // The frame the title is switched to is already drawn with the first fade step.
  int first = qm::clock::FrameCount();  // the switch frame, drawn
  auto alphaOf = [](int frame) {
    auto title = qmtest::SpriteDraws(frame, "Quillmarch.bmp");
    return title.empty() ? -1 : title[0].a;
  };
  ASSERT_TRUE(game->RunFrames(31));
  EXPECT_EQ(alphaOf(first), 7);
  // At 60 a second the fade rises 8 a frame: 7 plus 29 steps of 8 is 239, and the next frame is
  // opaque.
  EXPECT_EQ(alphaOf(first + 29), 239);
  EXPECT_EQ(alphaOf(first + 30), 255);
  // The captions share the frame's alpha; the cursor's caption is red.
  int redCount = 0;
  for (const auto& r : qmtest::FrameRecords(first)) {
    // Only text records with an id other than -1 are checked: the menu captions.
    if (r.kind != qm::e3d::RecordKind::kText || r.id == -1) continue;
    EXPECT_EQ(r.a, 7);
    EXPECT_EQ(r.fontHeight, 35);
    EXPECT_EQ(r.fontWidth, 23);
    // A caption with no green is the red one, under the cursor.
    if (r.g == 0) {
      ++redCount;
      EXPECT_EQ(r.text, "New Game");
      // Centred on 400 at half the font width of 23 per character: 400 - 8 x 11.5 = 308 for the
      // eight characters of "New Game".
      EXPECT_EQ(r.x, static_cast<int>(400 - 8 * 11.5f));
      EXPECT_EQ(r.y, 400);
    }
  }
  EXPECT_EQ(redCount, 1);
}

TEST(ScenesTitleMenu, CursorWrapsAndPlaysTheCursorSound) {
  auto game = StartOnTitle(0);
  int before = qm::audio::PlayingCount(Group::kEffects);
  qm::harness::TapKey(VK_UP);
  ASSERT_TRUE(game->RunFrames(1));
  // The menu has four entries, so up from 0 wraps to 3 and the cursor sound plays once.
  EXPECT_EQ(g_TitleScene.cursor, 3);  // up from New Game is Exit
  EXPECT_EQ(qm::audio::PlayingCount(Group::kEffects), before + 1);
  qm::harness::TapKey('K');
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TitleScene.cursor, 0);  // down from Exit is New Game
  qm::harness::TapKey(VK_LEFT);       // left and right do nothing
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TitleScene.cursor, 0);
}

TEST(ScenesTitleMenu, ConfirmWinsOverADirectionInTheSameFrame) {
  auto game = StartOnTitle(0);
  qm::harness::TapKey(VK_DOWN);
  qm::harness::TapKey(VK_RETURN);
  ASSERT_TRUE(game->RunFrames(1));
  // The confirm is handled and the direction dropped, so the cursor stays on "New Game" while the
  // new-game scene is asked for.
  EXPECT_EQ(g_TitleScene.cursor, 0);
  EXPECT_EQ(g_Scene, SCENE_NEWGAME);
}

struct RepeatCase {
  int frameRate;
  int heldFrames;
  int moves;
};

TEST(ScenesTitleMenu, HeldDirectionRepeatsSixTimesASecond) {
  // Counts 1, 6, 11 ... at 30 per second; 1, 11, 21 ... at 60.
  const RepeatCase cases[] = {{0, 5, 1}, {0, 6, 2}, {0, 11, 3}, {0, 30, 6}, {1, 10, 1}, {1, 11, 2}, {1, 60, 6}};
  for (const RepeatCase& c : cases) {
    auto game = StartOnTitle(c.frameRate);
    qm::harness::PressKey(VK_DOWN);
    ASSERT_TRUE(game->RunFrames(c.heldFrames));
    qm::harness::ReleaseKey(VK_DOWN);
    // The moves are counted modulo four because the cursor wraps; six moves end on entry 2.
    EXPECT_EQ(g_TitleScene.cursor, c.moves % 4) << c.frameRate << " " << c.heldFrames;
  }
}

TEST(ScenesTitleMenu, MusicLoopsFromTheStartAndStopsOnRelease) {
  auto game = StartOnTitle(0);
  int channel = g_TitleScene.musicChannel;
  EXPECT_TRUE(qm::audio::IsPlaying(Group::kMusic, channel));
  EXPECT_EQ(qm::audio::PlayingCount(Group::kMusic), 1);
  ASSERT_TRUE(game->RunFrames(10));
  EXPECT_EQ(g_TitleScene.musicChannel, channel);  // not restarted
  // Release stops the music channel at once.
  g_TitleScene.Release();
  EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, channel));
  g_TitleScene.Init(g_ScreenId, g_Config, SCENE_LOGO);  // back for the shutdown to release
}

TEST(ScenesTitleMenu, BackFromNewGameKeepsMusicCursorAndFade) {
  auto game = StartOnTitle(0);
  g_TitleScene.cursor = 2;
  int channel = g_TitleScene.musicChannel;
  int fade = g_TitleScene.fadeTimer;
  // Entering again from the new-game scene, rather than from the logo, keeps the cursor, the music
  // channel and the fade's progress.
  g_TitleScene.Init(g_ScreenId, g_Config, SCENE_NEWGAME);
  EXPECT_EQ(g_TitleScene.cursor, 2);
  EXPECT_EQ(g_TitleScene.musicChannel, channel);
  EXPECT_EQ(g_TitleScene.fadeTimer, fade);
  EXPECT_EQ(qm::audio::PlayingCount(Group::kMusic), 1);
}

TEST(ScenesTitleMenu, InactiveWindowGetsNoInput) {
  auto game = StartOnTitle(0);
  qm::harness::SetWindowActive(false);
  qm::harness::TapKey(VK_DOWN);
  ASSERT_TRUE(game->RunFrames(1));
  // With the window inactive, the tapped key moves nothing; it is set active again before the test
  // ends.
  EXPECT_EQ(g_TitleScene.cursor, 0);
  qm::harness::SetWindowActive(true);
}

TEST(ScenesTitleMenu, RunsWithoutItsPictures) {
  qmtest::GameOptions options;
  options.withPictures = false;
  GameRun game(options);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE));
  ASSERT_TRUE(game.RunFrames(2));
  int sizeW = 0, sizeH = 0;
  E3DGetSpriteSize(g_TitleScene.titleBitmap.id, &sizeW, &sizeH);
  // Without the picture files the title's bitmap is a 1 x 1 sprite, and no music is playing.
  EXPECT_EQ(sizeW, 1);
  EXPECT_EQ(sizeH, 1);
  EXPECT_FALSE(qm::audio::IsPlaying(Group::kMusic, g_TitleScene.musicChannel));
}

}  // namespace
