// The built title pictures as the title scene lays them out: the lettering lies on the
// illustration by its own transparency (so a fade shows no box around it), and the
// frames-per-second text stays on dark sky at every window size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Picture {
  SDL_Surface* rgba = nullptr;
  explicit Picture(const char* name) {
    const std::string path = std::string(QM_BIN_DIR) + "/Material/Graphic/Title/" + name;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(rgba); }
  const std::uint8_t* At(int x, int y) const {
    return static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
  }
};

TEST(MediaTitle, TheLetteringIsSeeThroughAroundItsLetters) {
  Picture lettering("Quillmarch.bmp");
  ASSERT_NE(lettering.rgba, nullptr) << IMG_GetError();
  const int w = lettering.rgba->w, h = lettering.rgba->h;
  int clear = 0, solid = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t a = lettering.At(x, y)[3];
      clear += a == 0 ? 1 : 0;
      solid += a == 255 ? 1 : 0;
    }
  }
  // The corners are sky in the illustration below; the letters themselves cover it.
  for (int corner : {0, 1, 2, 3}) {
    EXPECT_EQ(static_cast<int>(lettering.At(corner % 2 ? w - 1 : 0, corner / 2 ? h - 1 : 0)[3]), 0) << corner;
  }
  EXPECT_GT(clear, w * h / 3);
  EXPECT_GT(solid, w * h / 10);
}

TEST(MediaTitle, TheFpsTextLiesOnDarkSkyAtEachWindowSize) {
  Picture title("Title.png");
  ASSERT_NE(title.rgba, nullptr) << IMG_GetError();
  struct Size {
    int width, height;
  };
  for (const Size& screen : {Size{640, 480}, Size{800, 600}, Size{1024, 768}}) {
    // The illustration drawn 1216 sx by 608 s, centred; the text's box at (W - 100, 40),
    // 8 characters of 8 x 16 pixels, with a margin.
    const float sx = screen.width / 800.0f, s = screen.height / 600.0f;
    const float left = screen.width / 2.0f - 608 * sx, top = screen.height / 2.0f - 304 * s;
    // A star may sit there; the moon and its glow may not.
    int pixels = 0, bright = 0;
    for (int y = 40 - 8; y < 56 + 8; ++y) {
      for (int x = screen.width - 100 - 8; x < screen.width - 100 + 64 + 8; ++x) {
        const int px = std::clamp(static_cast<int>((x - left) / sx), 0, title.rgba->w - 1);
        const int py = std::clamp(static_cast<int>((y - top) / s), 0, title.rgba->h - 1);
        const std::uint8_t* p = title.At(px, py);
        ++pixels;
        bright += (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000 > 100 ? 1 : 0;
      }
    }
    EXPECT_LT(bright * 50, pixels) << screen.width << " x " << screen.height;
  }
}

}  // namespace
