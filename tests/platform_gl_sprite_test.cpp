// Sprites through the gl backend: a picture with a fully clear inside (a window frame) is
// drawn around that inside, and the screen must come out as if it were drawn whole.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/easy3d/easy3d.h"
#include "platform/harness/harness.h"
#include "tests/screenshot_image.h"
#include "tests/test_util.h"

namespace {

// A w x h picture: a striped border `border` texels wide, half-clear just inside it, and a
// clear inside whose centre texel has the given alpha.
void WriteFrame(const std::string& path, int w, int h, int border, std::uint8_t centreAlpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      p[0] = static_cast<std::uint8_t>(40 + (x * 7) % 200);
      p[1] = static_cast<std::uint8_t>(30 + (y * 11) % 200);
      p[2] = 90;
      p[3] = edge < border ? 255 : edge == border ? 128 : 0;
    }
  }
  static_cast<std::uint8_t*>(s->pixels)[(h / 2) * s->pitch + (w / 2) * 4 + 3] = centreAlpha;
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

TEST(PlatformGlSprite, AClearInsideIsLeftOutWithoutChangingAPixel) {
  qmtest::ScopedWorkDir dir;
  WriteFrame(dir.path() + "/frame.png", 64, 48, 3, 0);  // drawn around its inside
  WriteFrame(dir.path() + "/whole.png", 64, 48, 3, 1);  // its centre is not clear: drawn whole
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  run.virtualClock = true;
  run.screenshotDir = dir.path() + "/shots";
  run.screenshotFrames = {1, 2};
  const int screen = qm::harness::StartKit(run, 400, 300);
  ASSERT_NE(screen, 0);
  int under = 0, frame = 0, whole = 0;
  E3DCreateSprite((dir.path() + "/frame.png").c_str(), 0, nullptr, &under);  // the backdrop
  E3DCreateSprite((dir.path() + "/frame.png").c_str(), 0, nullptr, &frame);
  E3DCreateSprite((dir.path() + "/whole.png").c_str(), 0, nullptr, &whole);
  for (int sprite : {frame, whole}) {
    E3DBeginScene(screen, 0);
    E3DBeginSprite();
    // A backdrop of the border's stripes, then the picture stretched, cropped and tinted.
    E3DSetSpriteUV(under, 0.0f, 0.05f, 0.0f, 0.05f);
    E3DRenderSprite(under, 125.0f, 125.0f, D3DXVECTOR3(0, 0, 0));
    E3DSetSpriteUV(sprite, 0.0f, 1.0f, 0.0f, 1.0f);
    E3DSetSpriteARGB(sprite, E3DCOLOR4UC{255, 255, 255, 255});
    E3DRenderSprite(sprite, 3.1f, 2.7f, D3DXVECTOR3(10.5f, 8.25f, 0));
    E3DSetSpriteUV(sprite, 0.3f, 0.9f, 0.1f, 0.45f);
    E3DSetSpriteARGB(sprite, E3DCOLOR4UC{200, 255, 128, 64});
    E3DRenderSprite(sprite, 4.0f, 5.0f, D3DXVECTOR3(230, 120, 0));
    E3DEndSprite();
    E3DEndScene();
    E3DPresent(screen);
    int fps = 0;
    E3DWaitbyFPS(60, &fps);
  }
  qmtest::Shot split(dir.path() + "/shots/frame_00001.png");
  qmtest::Shot reference(dir.path() + "/shots/frame_00002.png");
  ASSERT_NE(split.surface, nullptr);
  ASSERT_NE(reference.surface, nullptr);
  int differing = 0;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      // The reference's centre texel is not quite clear: leave its footprints out.
      if ((std::abs(x - 110) < 8 && std::abs(y - 73) < 8)) continue;
      const SDL_Color a = split.At(x, y), b = reference.At(x, y);
      differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0);
  qm::harness::End();
}

}  // namespace
