// Japanese text through the gl backend: each character fills its cell, a double-byte one
// twice the font's width.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/easy3d/easy3d.h"
#include "platform/harness/harness.h"
#include "tests/test_util.h"

namespace {

struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The ink (bright pixels) of each of `cells` cells of `cellWidth`, from x0, within the rows.
std::vector<Ink> InkPerCell(SDL_Surface* s, int x0, int y0, int height, int cellWidth, int cells) {
  std::vector<Ink> ink(static_cast<std::size_t>(cells));
  for (int y = y0; y < y0 + height + 8; ++y) {
    for (int x = x0 - 4; x < x0 + cellWidth * cells + 8; ++x) {
      const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      if (p[0] < 128) continue;
      int cell = (x - x0) / cellWidth;
      if (x < x0 || cell >= cells) {
        ink[0].left = std::min(ink[0].left, x);  // ink outside every cell shows up as a fault
        ink[static_cast<std::size_t>(cells - 1)].right = std::max(ink[static_cast<std::size_t>(cells - 1)].right, x);
        continue;
      }
      Ink& i = ink[static_cast<std::size_t>(cell)];
      i.left = std::min(i.left, x);
      i.right = std::max(i.right, x);
      i.top = std::min(i.top, y);
      i.bottom = std::max(i.bottom, y);
    }
  }
  return ink;
}

struct FontCase {
  int height, width, weight;
};

TEST(PlatformGlText, JapaneseFillsDoubleCells) {
  qmtest::ScopedWorkDir dir;
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  run.virtualClock = true;
  run.screenshotDir = dir.path();
  run.screenshotFrames = {1};
  const int screen = qm::harness::StartKit(run, 640, 240);
  ASSERT_NE(screen, 0);
  const FontCase fonts[] = {{23, 15, 600}, {35, 23, 400}};
  const char* text = "魔法剣士";  // four double-byte characters
  int y = 20;
  std::vector<int> ids;
  E3DBeginScene(screen, 0);
  for (const FontCase& f : fonts) {
    int id = 0;
    E3DCreateFont(f.height, f.width, f.weight, 0, 0, 0, "ＭＳ ゴシック", &id);
    E3DDrawTextByFontID(screen, id, POINT{40, y}, text, E3DCOLOR4UC{255, 255, 255, 255});
    y += 100;
  }
  E3DEndScene();
  E3DPresent(screen);
  SDL_Surface* loaded = IMG_Load((dir.path() + "/frame_00001.png").c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  y = 20;
  for (const FontCase& f : fonts) {
    auto ink = InkPerCell(shot, 40, y, f.height, 2 * f.width, 4);
    for (int c = 0; c < 4; ++c) {
      const Ink& i = ink[static_cast<std::size_t>(c)];
      int cellLeft = 40 + c * 2 * f.width;
      EXPECT_GE(i.left, cellLeft) << f.height << " cell " << c;
      EXPECT_LE(i.right, cellLeft + 2 * f.width) << f.height << " cell " << c;
      // Each glyph spreads over most of its cell, across and down.
      EXPECT_GT(i.right - i.left, f.width) << f.height << " cell " << c;
      EXPECT_GE(i.top, y);
      EXPECT_LE(i.bottom, y + f.height);
      EXPECT_GT(i.bottom - i.top, f.height / 2);
    }
    y += 100;
  }
  SDL_FreeSurface(shot);
  qm::harness::End();
}

}  // namespace
