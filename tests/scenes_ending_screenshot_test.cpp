// The shipped ending in the real window under SDL's offscreen driver, at 800 x 600 and 30
// frames per second: from its request through the staff roll back to the title, with
// screenshots of the first page, the portraits, the roll and the end picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "scenes/ending_scene.h"
#include "tests/screenshot_image.h"
#include "tests/spine_harness.h"

namespace {

using qmtest::Shot;

bool White(SDL_Color c) { return c.r > 230 && c.g > 230 && c.b > 230; }
bool Dark(SDL_Color c) { return c.r < 60 && c.g < 60 && c.b < 60; }

TEST(ScenesEndingScreenshot, ShippedEndingInTheWindow) {
  qmtest::GameOptions options;
  options.video = qm::VideoBackend::kGl;
  options.shippedFiles = true;
  options.config = qmtest::ConfigFields(0, 1);
  qmtest::GameRun game(options);
  const std::string dir = game.folder() + "/shots";
  qm::Options().screenshotDir = dir;
  const char* const names[3] = {"アレン", "ボルグ", "シエル"};
  for (int k = 0; k < 3; ++k) g_Session.party.members[k].name = names[k];
  g_Scene = SCENE_ENDING;
  const CEndingScene& e = g_EndingScene;

  auto waitingOnPage = [&] { return e.scriptIndex < e.scriptLines.size() && e.scriptLines[e.scriptIndex] == "@PAGE"; };
  // Runs until `reached`, turning the pages on the way, then shoots the next frame and
  // returns its file.
  auto shootWhen = [&](const std::function<bool()>& reached) {
    for (int i = 0; i < 6000 && !reached(); ++i) {
      if (waitingOnPage()) qm::harness::TapKey(VK_SPACE);
      EXPECT_TRUE(game.RunFrames(2));
    }
    EXPECT_TRUE(reached());
    const int frame = qm::clock::FrameCount() + 1;
    qm::Options().screenshotFrames.push_back(frame);
    EXPECT_TRUE(game.RunFrames(1));
    char name[64];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
    return dir + name;
  };
  auto turnPage = [&] {
    qm::harness::TapKey(VK_SPACE);
    EXPECT_TRUE(game.RunFrames(2));
  };

  // The first page over the town at night, white lines from the block's left edge.
  {
    Shot shot(shootWhen(waitingOnPage));
    ASSERT_NE(shot.surface, nullptr);
    ASSERT_EQ(shot.surface->w, 800);
    ASSERT_EQ(shot.surface->h, 600);
    const int left = static_cast<int>(400 - 7.5f * static_cast<float>(e.maxLineLength));
    for (int row = 0; row < static_cast<int>(e.pageLines.size()); ++row) {
      if (e.pageLines[static_cast<size_t>(row)].empty()) continue;
      const int y = 55 + 30 * (row + 1);
      EXPECT_GT(shot.Pixels(left, y, left + 15 * 6, y + 23, White), 40) << row;
    }
    EXPECT_EQ(shot.Pixels(0, 80, left - 4, 200, White), 0);  // nothing left of the block
  }
  turnPage();
  // The portraits below the page's lines, each with its name beside it.
  {
    Shot shot(shootWhen([&] { return waitingOnPage() && e.facesShown == 3; }));
    ASSERT_NE(shot.surface, nullptr);
    const int left = static_cast<int>(400 - 7.5f * static_cast<float>(e.maxLineLength));
    for (int k = 0; k < 3; ++k) {
      const int top = 55 + 30 * e.posOffset + 30 * (static_cast<int>(e.pageLines.size()) + 1) + 10 + 74 * k;
      EXPECT_GT(shot.Colours(left + 4, top + 4, left + 60, top + 60), 40) << k;  // a face, not a flat wall
      EXPECT_GT(shot.Pixels(left + 74, top + 20, left + 74 + 90, top + 43, White), 30) << k;
    }
  }
  turnPage();
  // The roll: black lines and the party's picture rising over white.
  {
    Shot shot(shootWhen([&] { return e.pictureY.size() > 1 && e.pictureY[1] < 240; }));
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_TRUE(White(shot.At(20, 300)));
    EXPECT_TRUE(White(shot.At(780, 500)));
    EXPECT_GT(shot.Pixels(0, 40, 800, 600, Dark), 500);
    const int pictureTop = static_cast<int>(e.pictureY[1]);
    EXPECT_LT(shot.Pixels(205, pictureTop + 20, 595, pictureTop + 110, White), 390 * 90 / 2);
  }
  // The end picture over white with the notice at the bottom right.
  {
    Shot shot(shootWhen([&] { return e.logoAlpha == 255; }));
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.Pixels(320, 260, 480, 340, [](SDL_Color c) { return c.b > c.r + 30; }), 300);  // the blue "END"
    EXPECT_GT(shot.Pixels(190, 560, 760, 583, Dark), 150);
    EXPECT_EQ(shot.Pixels(0, 40, 800, 250, Dark), 0);
  }
  qm::harness::TapKey(VK_RETURN);
  ASSERT_TRUE(game.RunFrames(2));
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
}

}  // namespace
