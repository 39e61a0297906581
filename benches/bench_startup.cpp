// Start-up of the game to its first presented frame on the gl backend (offscreen driver):
// Config.txt, window, GL context, chrome and logo pictures, audio device, first frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>

#include "bench_spine_util.h"
#include "game/game_main.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"

namespace {

double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

}  // namespace

static void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  BenchBinFolder folder;
  for (auto _ : state) {
    qm::RunOptions run;
    run.video = qm::VideoBackend::kGl;
    run.virtualClock = true;  // the first frame's wait is not part of start-up
    qm::harness::Begin(run);
    double start = NowSeconds();
    static int instance;
    StartGame(reinterpret_cast<HINSTANCE>(&instance), "");
    while (qm::clock::FrameCount() < 1) RunLoopTurn();
    state.SetIterationTime(NowSeconds() - start);
    qm::harness::PressKey(VK_F12);
    while (RunLoopTurn()) {
    }
    qm::harness::End();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
