// The slowest frame of each scene switch of the whole game (start-up is bench_startup's)
// on the gl backend at 1024 x 768 (offscreen driver, dummy sound device): the frame that
// releases one scene and loads the next (pictures, models, music bytes; the music itself is
// decoded as it plays) and the frames after it, each timed to glFinish. The iteration time is
// that slowest frame; `game_cpu_ms` is the game thread's CPU time in it (the rest is waiting
// on the software renderer); `frames` is how many frames were timed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "bench_gl_ratio.h"
#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "tests/dungeon_harness.h"
#include "tests/spine_harness.h"

namespace {

using qmtest::GameRun;

std::unique_ptr<GameRun> StartGame(int startScene, int floor) {
  qmtest::GameOptions options;
  options.video = qm::VideoBackend::kGl;
  options.shippedFiles = true;
  options.keepRecords = false;
  options.config = qmtest::ConfigFields(1, 2);  // 60 frames a second, 1024 x 768
  options.startScene = startScene;
  options.startFloor = floor;
  return std::make_unique<GameRun>(options);
}

double ThreadSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct Slowest {
  double wall = 0, cpu = 0;  // seconds: its wall time, and the game thread's CPU time in it
};

Slowest SlowestFrame(GameRun& game, int frames) {
  Slowest slowest;
  for (int i = 0; i < frames; ++i) {
    const double start = NowSeconds(), cpuStart = ThreadSeconds();
    game.RunFrames(1);
    glFinish();
    const double wall = NowSeconds() - start;
    if (wall > slowest.wall) slowest = Slowest{wall, ThreadSeconds() - cpuStart};
  }
  return slowest;
}

struct Switch {
  const char* name;
  int startScene, floor;
  std::function<void(GameRun&)> reach;  // from the start to the scene the switch leaves
  std::function<void()> leave;          // asks for the next scene
};

// Every switch is timed over the frame that asks for it and the next kFramesAfter.
constexpr int kFramesAfter = 60;

const Switch kSwitches[] = {
    {"TitleToNewGame", -1, 1, [](GameRun& g) { qmtest::RunUntilScene(g, SCENE_TITLE); }, [] { g_Scene = SCENE_NEWGAME; }},
    {"NewGameToTown", SCENE_NEWGAME, 1, nullptr, [] { g_Scene = SCENE_TOWN; }},
    {"TownToDungeon", SCENE_TOWN, 1, nullptr, [] { g_Scene = SCENE_DUNGEON; }},
    {"DungeonToBattle", SCENE_DUNGEON, 1,
     [](GameRun&) { qmtest::Place(12, 21, 1); },
     [] { g_DungeonScene.encounterPending = 1; }},
    {"LastBattleStart", SCENE_DUNGEON, 4,
     [](GameRun& g) {
       qmtest::Place(3, 12, 1);
       g.RunFrames(2);
     },
     [] { qm::harness::PressKey('I'); }},
    {"DungeonToTown", SCENE_DUNGEON, 2, nullptr, [] { g_Scene = SCENE_TOWN; }},
    {"DungeonToEnding", SCENE_DUNGEON, 4, nullptr, [] { g_Scene = SCENE_ENDING; }},
    {"EndingToTitle", SCENE_DUNGEON, 4,
     [](GameRun& g) {
       g_Scene = SCENE_ENDING;
       g.RunFrames(30);
     },
     [] { g_Scene = SCENE_TITLE; }},
};

void SceneSwitch(benchmark::State& state, const Switch* s) {
  UseOffscreenDriver();
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<GameRun> game = StartGame(s->startScene, s->floor);
    game->RunFrames(2);
    if (s->reach) s->reach(*game);
    game->RunFrames(30);
    glFinish();  // the renderer may still hold frames it was given
    state.ResumeTiming();
    s->leave();
    const Slowest slowest = SlowestFrame(*game, 1 + kFramesAfter);
    state.SetIterationTime(slowest.wall);
    cpu += slowest.cpu;
    qm::harness::ReleaseKey('I');
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = 1 + kFramesAfter;
  state.counters["game_cpu_ms"] = cpu * 1000 / static_cast<double>(state.iterations());
}

const bool kRegistered = [] {
  for (const Switch& s : kSwitches) {
    benchmark::RegisterBenchmark((std::string("BM_SceneSwitch/") + s.name).c_str(), SceneSwitch, &s)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  return true;
}();

}  // namespace
