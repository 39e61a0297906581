// The real dungeon frame of the whole game on the shipped floor 1 (scene switch, input, the
// dungeon's update with the battle's routines, the 3D pass, the minimap, the key guide and
// the text), standing at three places: the long corridor, the corridor of the guardian's
// figure, the store room with its box. On the record backend it is the game's own work;
// on the gl backend at 1024 x 768 (offscreen driver, llvmpipe on two threads unless
// LP_NUM_THREADS says otherwise) each iteration also draws empty frames (clear,
// background, present), and the counter `vs_empty` is the dungeon frame's time over theirs.
// Without a Config.txt the record run sees 800 x 600 and the view distance 11.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/scene_id.h"
#include "data/crypt_text_file.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/game_main.h"
#include "game/global_objects.h"
#include "game/main_globals.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "tests/scratch_dir.h"

namespace {

struct Spot {
  int x, y, facing;
};
const Spot kSpots[] = {{12, 21, 1}, {9, 9, 0}, {22, 16, 0}};

// The game started on floor 1 with the shipped files, standing at spot `which`.
class DungeonRun {
 public:
  DungeonRun(qm::VideoBackend video, int which) {
    std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Data", "Data");
    std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
    if (video == qm::VideoBackend::kGl) {
      // 60 frames a second at 1024 x 768 with the settings program's own view distance (4: 13 cells).
      std::vector<std::string> fields = {"1", "2", "4", "0", "50", "0", "50", "0"};
      fields.resize(33, "0");
      CCryptTextFile file;
      file.Open("Config.txt", true);
      file.WriteRecord(fields);
      file.Flush();
      file.Close();
    }
    qm::RunOptions run;
    run.video = video;
    run.virtualClock = true;
    run.startScene = SCENE_DUNGEON;
    run.startFloor = 1;
    qm::harness::Begin(run);
    static int instance;
    StartGame(reinterpret_cast<HINSTANCE>(&instance), "");
    RunLoopTurn();
    g_Session.showHelp = true;
    const Spot& s = kSpots[which];
    CDungeonScene& d = g_DungeonScene;
    d.cellX = d.destX = s.x;
    d.cellY = d.destY = s.y;
    d.cameraPos[0] = d.cameraTarget[0] = -3000.0f * static_cast<float>(s.x);
    d.cameraPos[2] = d.cameraTarget[2] = 3000.0f * static_cast<float>(s.y);
    d.facing = d.destFacing = s.facing;
    d.yaw = static_cast<float>(s.facing * 90);
    // The first frames compile the renderer's shader variants and upload the pictures.
    for (int i = 0; i < 30; ++i) Frame();
  }
  ~DungeonRun() {
    qm::harness::PressKey(VK_F12);
    while (RunLoopTurn()) {
    }
    qm::harness::End();
  }
  static void Frame() {
    RunLoopTurn();
    qm::e3d::ClearRecords();
  }

 private:
  qmtest::ScopedWorkDir dir_;
};

double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

static void BM_RecordDungeonFrame(benchmark::State& state) {
  DungeonRun run(qm::VideoBackend::kRecord, static_cast<int>(state.range(0)));
  for (auto _ : state) DungeonRun::Frame();
}
BENCHMARK(BM_RecordDungeonFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

static void BM_GlDungeonFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
  DungeonRun run(qm::VideoBackend::kGl, static_cast<int>(state.range(0)));
  auto emptyFrame = [] {
    E3DBeginScene(g_ScreenId, 0);
    E3DEndScene();
    E3DPresent(g_ScreenId);
    glFinish();
  };
  auto dungeonFrame = [] {
    DungeonRun::Frame();
    glFinish();
  };
  // Each iteration times a few frames of each kind in a row, the first of each left out, so
  // that both are measured under the same load and neither pays for the other's leftovers.
  constexpr int kTimed = 3;
  double dungeon = 0, empty = 0;
  for (auto _ : state) {
    emptyFrame();
    const double t0 = NowSeconds();
    for (int i = 0; i < kTimed; ++i) emptyFrame();
    const double t1 = NowSeconds();
    dungeonFrame();
    const double t2 = NowSeconds();
    for (int i = 0; i < kTimed; ++i) dungeonFrame();
    const double t3 = NowSeconds();
    empty += (t1 - t0) / kTimed;
    dungeon += (t3 - t2) / kTimed;
    state.SetIterationTime((t3 - t2) / kTimed);
  }
  state.counters["empty_ms"] = benchmark::Counter(empty * 1000 / static_cast<double>(state.iterations()));
  state.counters["vs_empty"] = benchmark::Counter(empty > 0 ? dungeon / empty : 0);
}
BENCHMARK(BM_GlDungeonFrame)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);
