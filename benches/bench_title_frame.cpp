// One title frame of the whole game on the record backend (scene switch, input, update,
// draw passes, frame record), with the virtual clock.
#include <benchmark/benchmark.h>

#include "bench_spine_util.h"
#include "core/scene_id.h"
#include "game/game_main.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"

static void BM_RecordTitleFrame(benchmark::State& state) {
  BenchBinFolder folder;
  qm::RunOptions run;
  run.video = qm::VideoBackend::kRecord;
  run.virtualClock = true;
  qm::harness::Begin(run);
  static int instance;
  StartGame(reinterpret_cast<HINSTANCE>(&instance), "");
  while (g_ActiveScene != SCENE_TITLE) RunLoopTurn();
  for (auto _ : state) {
    RunLoopTurn();
    qm::e3d::ClearRecords();
  }
  qm::harness::PressKey(VK_F12);
  while (RunLoopTurn()) {
  }
  qm::harness::End();
}
BENCHMARK(BM_RecordTitleFrame);
