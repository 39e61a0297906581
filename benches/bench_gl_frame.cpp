// A gl frame at 1024 x 768 under SDL's offscreen driver: a background, 300 sprites with
// their own UV and colour, 40 lines of Japanese text, presented and finished; and the frame
// of a typed attack in the battle, against the empty frame of the same window. Mesa's
// software renderer runs on two threads (LP_NUM_THREADS=2) unless told otherwise.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <ctime>

#include "bench_spine_util.h"
#include "game/global_objects.h"
#include "platform/easy3d/easy3d.h"
#include "platform/harness/harness.h"
#include "tests/battle_host.h"

namespace {

void UseOffscreenDriver() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
}

// Wall time in milliseconds (<chrono> does not build with the game's CP932 literals).
double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

}  // namespace

static void BM_GlFrame(benchmark::State& state) {
  UseOffscreenDriver();
  BenchBinFolder folder;
  qm::RunOptions run;
  run.video = qm::VideoBackend::kGl;
  HWND window = nullptr;
  const int screen = qm::harness::StartKit(run, 1024, 768, &window);
  ShowWindow(window, SW_SHOWDEFAULT);
  E3DCreateBG(screen, "Material\\Graphic\\Title\\logo_background.bmp", "", 0, 0, 0, 0);
  const char* pictures[] = {"Material\\Graphic\\Title\\v2.png", "Material\\Graphic\\Help\\help.png",
                            "Material\\Graphic\\Title\\brindock.png"};
  int sprites[3];
  for (int i = 0; i < 3; ++i) E3DCreateSprite(pictures[i], 0, nullptr, &sprites[i]);
  int font = 0;
  E3DCreateFont(23, 15, 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  const char* lines[] = {"魔法剣士の攻撃！ スライムに 120 のダメージ", "鍵が掛かっている。", "宝箱を開けた。",
                         "ＨＰ：１２０／１５０　ＭＰ：３０"};
  const int spriteCount = static_cast<int>(state.range(0));
  const int lineCount = static_cast<int>(state.range(1));
  const bool alternate = state.range(2) != 0;
  auto frame = [&] {
    E3DBeginScene(screen, 0);
    E3DBeginSprite();
    for (int i = 0; i < spriteCount; ++i) {
      // Grouped: 100 draws of each picture in a row; alternating: the picture changes every draw.
      int id = alternate ? sprites[i % 3] : sprites[i * 3 / spriteCount];
      E3DSetSpriteUV(id, 0.0f, 0.5f + (i % 5) * 0.1f, 0.0f, 1.0f);
      E3DSetSpriteARGB(id, E3DCOLOR4UC{128 + i % 128, 255, 255 - i % 200, 255});
      E3DRenderSprite(id, 0.5f, 0.5f, D3DXVECTOR3(static_cast<float>(i * 37 % 1000), static_cast<float>(i * 53 % 740), 0));
    }
    E3DEndSprite();
    for (int l = 0; l < lineCount; ++l) {
      E3DDrawTextByFontID(screen, font, POINT{10 + (l % 2) * 500, 10 + l * 18}, lines[l % 4],
                          E3DCOLOR4UC{255, 255, 255, 255});
    }
    E3DEndScene();
    E3DPresent(screen);
    glFinish();
  };
  // The first frames compile the renderer's shader variants and fill the glyph cache.
  for (int i = 0; i < 30; ++i) frame();
  for (auto _ : state) frame();
  qm::harness::End();
}
// {sprites, text lines, pictures alternating}: the full frame, its worst case, its parts.
BENCHMARK(BM_GlFrame)
    ->Args({300, 40, 0})
    ->Args({300, 40, 1})
    ->Args({0, 0, 0})
    ->Args({300, 0, 0})
    ->Args({0, 40, 0})
    ->Unit(benchmark::kMillisecond);

// The fighter types a key a frame (a blow and its picture on every key, letters in flight,
// the counters and gauges) over the battle test's background, the whole battle drawn and
// finished. `x_empty` is its time over that of a frame with the background alone, drawn in
// the same window between the battle's frames (outside the measured time).
static void BM_GlBattleTypingFrame(benchmark::State& state) {
  UseOffscreenDriver();
  qmtest::BattleHostOptions options;
  options.video = qm::VideoBackend::kGl;
  options.width = 1024;
  options.height = 768;
  qmtest::BattleHost host(options);
  E3DCreateBG(host.screen, "Material\\Graphic\\Dungeon\\background.bmp", "", 0, 0, 1, 0);
  auto emptyFrame = [&host] {
    E3DBeginScene(host.screen, 0);
    E3DEndScene();
    E3DPresent(host.screen);
    glFinish();
  };
  host.StartRandomFight();
  g_Battle.monster.hp = g_Battle.monster.maxHp = 100000000;
  g_Battle.activeMember = 1;
  host.BeginAttack();
  // The first frames compile the renderer's shader variants and fill the glyph cache.
  for (int i = 0; i < 30; ++i) {
    host.KeepTyping();
    emptyFrame();
  }
  double battleMs = 0.0;
  double emptyMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    double start = NowMs();
    emptyFrame();
    emptyMs += NowMs() - start;
    state.ResumeTiming();
    start = NowMs();
    host.KeepTyping();
    glFinish();
    battleMs += NowMs() - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["empty_ms"] = emptyMs / frames;
  state.counters["x_empty"] = battleMs / emptyMs;
}
BENCHMARK(BM_GlBattleTypingFrame)->Unit(benchmark::kMillisecond);
