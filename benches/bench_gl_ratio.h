// A gl frame timed against the empty frame (clear, the screen's background, present) of the
// same window: each iteration draws a few frames of each kind in a row, the first of each
// left out, so that both are measured under the same load and neither pays for the other's
// leftovers. The iteration time is the frame's; the counters `empty_ms` and `vs_empty` give
// the empty frame's time and the frame's as a multiple of it.
#pragma once

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <cstdlib>

#include "platform/easy3d/easy3d.h"

// Mesa's software renderer on two threads unless LP_NUM_THREADS says otherwise, no window
// system and no sound device.
inline void UseOffscreenDriver() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "2", 0);
}

inline double NowSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <class Frame>
void TimeAgainstEmptyFrame(benchmark::State& state, int screen, Frame frame) {
  auto emptyFrame = [screen] {
    E3DBeginScene(screen, 0);
    E3DEndScene();
    E3DPresent(screen);
    glFinish();
  };
  auto finishedFrame = [&frame] {
    frame();
    glFinish();
  };
  constexpr int kTimed = 3;
  double timed = 0, empty = 0;
  for (auto _ : state) {
    emptyFrame();
    const double t0 = NowSeconds();
    for (int i = 0; i < kTimed; ++i) emptyFrame();
    const double t1 = NowSeconds();
    finishedFrame();
    const double t2 = NowSeconds();
    for (int i = 0; i < kTimed; ++i) finishedFrame();
    const double t3 = NowSeconds();
    empty += (t1 - t0) / kTimed;
    timed += (t3 - t2) / kTimed;
    state.SetIterationTime((t3 - t2) / kTimed);
  }
  state.counters["empty_ms"] = benchmark::Counter(empty * 1000 / static_cast<double>(state.iterations()));
  state.counters["vs_empty"] = benchmark::Counter(empty > 0 ? timed / empty : 0);
}
