// The real window under SDL's offscreen driver: screenshots of the logo and the title at
// the three window sizes, looked at pixel by pixel.
#include <gtest/gtest.h>

#include "core/scene_id.h"
#include "tests/screenshot_image.h"
#include "tests/spine_harness.h"

namespace {

using qmtest::Shot;

bool Near(SDL_Color c, int r, int g, int b) { return std::abs(c.r - r) < 12 && std::abs(c.g - g) < 12 && std::abs(c.b - b) < 12; }

struct SizeCase {
  int screen, width, height;
};

TEST(SpineScreenshot, LogoAndTitleAtEachWindowSize) {
  for (const SizeCase& c : {SizeCase{0, 640, 480}, SizeCase{1, 800, 600}, SizeCase{2, 1024, 768}}) {
    qmtest::GameOptions options;
    options.video = qm::VideoBackend::kGl;
    options.config = qmtest::ConfigFields(0, c.screen);
    options.screenshotFrames = {40, 120};  // the logo held, the title after its fade
    qmtest::GameRun game(options);
    qm::Options().screenshotDir = game.folder() + "/shots";
    ASSERT_TRUE(game.RunFrames(120));
    ASSERT_EQ(g_ActiveScene, SCENE_TITLE);
    for (int frame : {40, 120}) {
      char name[64];
      std::snprintf(name, sizeof name, "/shots/frame_%05d.png", frame);
      Shot shot(game.folder() + name);
      ASSERT_NE(shot.surface, nullptr) << name;
      ASSERT_EQ(shot.surface->w, c.width);
      ASSERT_EQ(shot.surface->h, c.height);
      EXPECT_GT(shot.DistinctColours(), 20) << name;
      // The chrome: title bar blue at the top, the close box's red at its place.
      EXPECT_TRUE(Near(shot.At(c.width / 3, 10), 40, 60, 160)) << name;
      EXPECT_TRUE(Near(shot.At(c.width - 26 + 1, 8 + 3), 220, 40, 40)) << name;
      // The FPS text at (width - 100, 40).
      EXPECT_GT(shot.WhitePixels(c.width - 100, 40, c.width - 20, 56), 20) << name;
      const float s = c.height / 600.0f;
      if (frame == 40) {
        // The logo's checker at the centre row, yellow somewhere along it.
        int yellow = 0;
        for (int x = static_cast<int>(c.width / 2 - 285 * s); x < c.width / 2 + 285 * s; ++x) {
          yellow += Near(shot.At(x, c.height / 2 - static_cast<int>(30 * s)), 250, 200, 40) ? 1 : 0;
        }
        EXPECT_GT(yellow, 50) << name;
      } else {
        // The title bitmap's pale band, and the captions drawn below the middle.
        EXPECT_TRUE(Near(shot.At(c.width / 2, static_cast<int>(c.height / 2 - 100 * s)), 240, 240, 200)) << name;
        EXPECT_GT(shot.WhitePixels(c.width / 2 - 150, static_cast<int>(c.height / 2 + 145 * s),
                                   c.width / 2 + 150, static_cast<int>(c.height / 2 + 180 * s)),
                  100)
            << name;
      }
    }
  }
}

}  // namespace
