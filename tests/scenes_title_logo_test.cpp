// The logo's fades at 60 and 30 frames per second.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/scene_id.h"
#include "tests/spine_harness.h"

namespace {

// Config field 0 is 1 for 60 frames a second and 0 for 30; at 60 each frame count doubles (30
// against 15).
struct LogoCase {
  int frameRate;  // Config.txt field 0
  int firstFadeFrame, firstAlpha;
  int holdStartFrame;  // fade-in's last draw and hold's first in one frame
  int fadeOutStartFrame, fadeOutFirstAlpha;
  int lastFrame;  // alpha 15, and the title is asked for
};

// The alpha of each logo draw in a frame, in draw order: empty before the fade, two values on
// frames where one phase ends and the next begins.
std::vector<int> LogoAlphas(int frame) {
  std::vector<int> alphas;
  for (const auto& r : qmtest::SpriteDraws(frame, "brindock.png")) alphas.push_back(r.a);
  return alphas;
}

TEST(ScenesTitleLogo, FadesInHoldsAndFadesOut) {
  const LogoCase cases[] = {
      {1, 30, 8, 59, 118, 247, 147},
      {0, 15, 16, 29, 58, 239, 72},
  };
  for (const LogoCase& c : cases) {
    qmtest::GameOptions options;
    options.config = qmtest::ConfigFields(c.frameRate, 1);
    qmtest::GameRun game(options);
    // All frames run once and are checked afterwards from their records.
    ASSERT_TRUE(game.RunFrames(c.lastFrame));
    for (int f = 1; f < c.firstFadeFrame; ++f) EXPECT_TRUE(LogoAlphas(f).empty()) << f;
    // At 60 per second nothing is drawn before frame 30, which has alpha 8; frame 59 draws 240
    // then 255, frame 118 draws 255 then 247, and frame 147 ends on 15.
    EXPECT_EQ(LogoAlphas(c.firstFadeFrame), std::vector<int>{c.firstAlpha});
    EXPECT_EQ(LogoAlphas(c.holdStartFrame), (std::vector<int>{240, 255}));
    EXPECT_EQ(LogoAlphas(c.holdStartFrame + 1), std::vector<int>{255});
    EXPECT_EQ(LogoAlphas(c.fadeOutStartFrame), (std::vector<int>{255, c.fadeOutFirstAlpha}));
    EXPECT_EQ(LogoAlphas(c.lastFrame), std::vector<int>{15});
    EXPECT_EQ(g_Scene, SCENE_TITLE);
    ASSERT_TRUE(game.RunFrames(1));
    // The title asked for on the last frame becomes active one frame later.
    EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  }
}

TEST(ScenesTitleLogo, LogoIsCentredAt570By134LayoutPixels) {
  qmtest::GameOptions options;
  options.config = qmtest::ConfigFields(0, 2);  // 1024 x 768: s = 1.28
  qmtest::GameRun game(options);
  ASSERT_TRUE(game.RunFrames(20));
  auto logo = qmtest::SpriteDraws(20, "brindock.png");
  ASSERT_EQ(logo.size(), 1u);
  const float s = 768.0f / 600.0f;
  // At s 1.28 the logo's box starts at 147.2, 298.24 and measures 729.6 by 171.52.
  EXPECT_NEAR(logo[0].left, 512 - 285 * s, 0.01);
  EXPECT_NEAR(logo[0].top, 384 - 67 * s, 0.01);
  EXPECT_NEAR(logo[0].right - logo[0].left, 570 * s, 0.01);
  EXPECT_NEAR(logo[0].bottom - logo[0].top, 134 * s, 0.01);
}

}  // namespace
