// A dungeon-sized 3D frame at 1024 x 768 under SDL's offscreen driver (Mesa's software
// renderer on two threads unless LP_NUM_THREADS says otherwise): 900 ground and wall pieces
// in view from near to far, 10 boxes and doors, 4 translucent figures with their light,
// presented and finished.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "tests/platform_3d_util.h"

using namespace qm3dtest;

static void BM_DungeonFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  const int screen = StartKit(qm::VideoBackend::kGl, 1024, 768);
  Corridor c;
  c.Load();
  const int pieces = static_cast<int>(state.range(0));
  const E3DCOLOR4UC spot = Colour(255, 255, 215, 215);
  float phase = 0;
  auto frame = [&] {
    E3DBeginScene(screen, 0);
    E3DSetCameraPos(D3DXVECTOR3(0, 1000, 0));
    E3DSetCameraDeg(0, 0);
    E3DSetPointLight(c.cameraLight, D3DXVECTOR3(0, 1000, 0), 5000.0f, Colour(255, 255, 255, 255));
    // An 11 x 11 block of cells ahead, walked from the party's cell outward: open cells on a
    // grid of corridors get floor and ceiling, the others their four faces.
    int drawn = 0;
    for (int ring = 0; ring <= 10 && drawn < pieces; ++ring) {
      for (int dx = -5; dx <= 5 && drawn < pieces; ++dx) {
        for (int dz = 0; dz <= 10 && drawn < pieces; ++dz) {
          if (std::max(std::abs(dx), dz) != ring) continue;
          const float x = -3000.0f * dx, z = -3000.0f * dz;
          if (dx % 2 == 0 || dz % 3 == 0) {
            Draw(screen, c.ground.model, x, 0, z, 0, 0, 1);
            Draw(screen, c.ground.model, x, 3000, z, 0, 0, 1);
            drawn += 2;
          } else {
            Draw(screen, c.wall.model, x, 1500, z + 1500, 0, 0, 1);
            Draw(screen, c.wall.model, x + 1500, 1500, z, 90, 0, 1);
            Draw(screen, c.wall.model, x, 1500, z - 1500, 0, 0, 1);
            Draw(screen, c.wall.model, x - 1500, 1500, z, 90, 0, 1);
            drawn += 4;
          }
        }
      }
    }
    for (int i = 0; i < 10; ++i) {
      const Loaded& m = i % 2 ? c.door : c.chest;
      E3DSetMotionFrameNo(m.model, m.motion, i * 5);
      Draw(screen, m.model, -6000.0f * (i % 5 - 2), 0, -6000.0f - 6000.0f * (i / 5), 0, 0, 1);
    }
    E3DSetPointLight(c.spotLight, D3DXVECTOR3(0, -1000, 0), 0.0f, spot);
    for (int i = 0; i < 4; ++i) {
      const float x = -6000.0f * (i - 1.5f), z = -9000.0f - 3000.0f * i;
      E3DSetPointLight(c.spotLight, D3DXVECTOR3(x, 1000, z), 3000.0f, spot);
      E3DSetUV(c.figure.model, c.figurePart, -1, D3DXVECTOR2(0.01f, 0.01f), 1);
      E3DSetMaterialSpecular(c.figure.model, c.figure.material, 2, spot);
      E3DSetMaterialAlpha(c.figure.model, c.figure.material, 0.6f);
      E3DSetMaterialEmissive(c.figure.model, c.figure.material, 2, spot);
      Draw(screen, c.figure.model, x, 1000, z, 0, 1, 1);
    }
    phase += 1;
    E3DEndScene();
    E3DPresent(screen);
    glFinish();
  };
  for (int i = 0; i < 10; ++i) frame();  // shader variants and texture uploads
  for (auto _ : state) frame();
  qm::harness::End();
}
BENCHMARK(BM_DungeonFrame)->Arg(900)->Arg(0)->Unit(benchmark::kMillisecond);
