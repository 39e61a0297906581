// The busiest frame of each scene of the whole game (scene switch, input, update, every draw
// pass), reached and held as tests/busiest_frames.h does: on the record backend the game's
// own work; on the gl backend at 1024 x 768 (offscreen driver) to glFinish, against the empty
// frame of the same window (`vs_empty`).
#include <benchmark/benchmark.h>

#include <string>

#include "bench_gl_ratio.h"
#include "game/main_globals.h"
#include "platform/easy3d/frame_record.h"
#include "tests/busiest_frames.h"

namespace {

void RecordFrame(benchmark::State& state, qmtest::BusyScene scene) {
  qmtest::BusyRun run(scene, qm::VideoBackend::kRecord);
  for (int i = 0; i < 30; ++i) run.Frame();
  for (auto _ : state) {
    run.Frame();
    qm::e3d::ClearRecords();
  }
}

void GlFrame(benchmark::State& state, qmtest::BusyScene scene) {
  UseOffscreenDriver();
  qmtest::BusyRun run(scene, qm::VideoBackend::kGl);
  // The first frames compile the renderer's shader variants, upload the pictures and fill
  // the glyph cache.
  for (int i = 0; i < 30; ++i) run.Frame();
  TimeAgainstEmptyFrame(state, g_ScreenId, [&run] { run.Frame(); });
}

const bool kRegistered = [] {
  for (const qmtest::BusyCase& c : qmtest::kBusyScenes) {
    benchmark::RegisterBenchmark((std::string("BM_RecordFrame/") + c.name).c_str(), RecordFrame, c.scene)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const qmtest::BusyCase& c : qmtest::kBusyScenes) {
    benchmark::RegisterBenchmark((std::string("BM_GlFrame/") + c.name).c_str(), GlFrame, c.scene)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
