// Presenting on the gl backend with nothing pacing the loop (the virtual clock): the memory
// the renderer holds must stay bounded however many frames are presented, not grow with the
// frames queued behind the swap.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "platform/easy3d/easy3d.h"
#include "platform/harness/harness.h"
#include "tests/test_util.h"

namespace {

// The bytes the process has allocated and not freed (the renderer's queued work among
// them). Under AddressSanitizer freed blocks wait in its quarantine, so the resident size
// would grow whatever the renderer does; its own count leaves them out.
std::size_t AllocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A 64 x 64 picture of varied, half-clear texels, so that each sprite of it is blended.
void WritePicture(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 4);
      p[3] = 128;
    }
  }
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
}

TEST(PlatformGlPresent, UnpacedFramesKeepTheirMemoryBounded) {
  qmtest::ScopedWorkDir dir;
  WritePicture(dir.path() + "/picture.png");
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  run.virtualClock = true;
  const int screen = qm::harness::StartKit(run, 1024, 768);
  ASSERT_NE(screen, 0);
  int sprite = 0;
  E3DCreateSprite((dir.path() + "/picture.png").c_str(), 0, nullptr, &sprite);
  // Each frame blends the picture over the whole window a few times: far more work for the
  // rasteriser than for the game's thread, which never waits on the virtual clock.
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      E3DBeginScene(screen, 0);
      E3DBeginSprite();
      for (int layer = 0; layer < 4; ++layer) {
        E3DSetSpriteARGB(sprite, E3DCOLOR4UC{255, 255, 255, 255});
        E3DRenderSprite(sprite, 16.0f, 12.0f, D3DXVECTOR3(static_cast<float>(layer), 0, 0));
      }
      E3DEndSprite();
      E3DEndScene();
      E3DPresent(screen);
      int fps = 0;
      E3DWaitbyFPS(60, &fps);
    }
  };
  frames(100);
  const std::size_t settled = AllocatedBytes();
  std::size_t most = settled;
  for (int i = 0; i < 5; ++i) {
    frames(100);
    most = std::max(most, AllocatedBytes());
  }
  // Each frame left queued holds tens of kilobytes of the rasteriser's work: 500 of them
  // would be far over this.
  EXPECT_LT(most - settled, std::size_t{8} << 20);
  qm::harness::End();
}

}  // namespace
