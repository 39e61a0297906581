#include "platform/runtime/clock.h"

#include <time.h>

#include "platform/runtime/run_options.h"

namespace qm::clock {

namespace {

// The monotonic clock counts from the system's start, so the real clock reads differently
// in every run (the game seeds its random numbers with it).
std::int64_t MonotonicUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct ClockState {
  bool initialised = false;
  bool isVirtual = false;
  std::int64_t virtualUs = 0;   // virtual time in microseconds
  std::int64_t deadlineUs = -1; // end of the current frame period, in clock microseconds
  int frames = 0;
  // Measured rate: frames counted over the last whole second.
  std::int64_t windowStartUs = 0;
  int windowFrames = 0;
  int measuredFps = 0;
};

ClockState& State() {
  static ClockState state;
  if (!state.initialised) {
    state.initialised = true;
    state.isVirtual = Options().virtualClock;
    if (!state.isVirtual) state.windowStartUs = MonotonicUs();
  }
  return state;
}

std::int64_t NowUs(ClockState& s) {
  if (s.isVirtual) return s.virtualUs;
  return MonotonicUs();
}

void WaitUntilUs(ClockState& s, std::int64_t us) {
  if (s.isVirtual) {
    if (us > s.virtualUs) s.virtualUs = us;
    return;
  }
  timespec ts;
  ts.tv_sec = static_cast<time_t>(us / 1000000);
  ts.tv_nsec = static_cast<long>(us % 1000000) * 1000;
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

}  // namespace

std::uint32_t NowMs() {
  ClockState& s = State();
  return static_cast<std::uint32_t>(NowUs(s) / 1000);
}

void SleepMs(std::uint32_t ms) {
  ClockState& s = State();
  WaitUntilUs(s, NowUs(s) + static_cast<std::int64_t>(ms) * 1000);
}

int WaitFrame(int fps) {
  ClockState& s = State();
  if (fps < 1) fps = 1;
  const std::int64_t period = 1000000 / fps;
  std::int64_t now = NowUs(s);
  if (s.deadlineUs < 0 || now > s.deadlineUs + period) {
    // First frame, or far behind (a blocking wait): start a new period from now.
    s.deadlineUs = now + period;
  } else {
    s.deadlineUs += period;
  }
  WaitUntilUs(s, s.deadlineUs);
  ++s.frames;
  if (s.isVirtual) return fps;
  now = NowUs(s);
  ++s.windowFrames;
  if (s.measuredFps == 0) s.measuredFps = fps;
  if (now - s.windowStartUs >= 1000000) {
    s.measuredFps = static_cast<int>(s.windowFrames * 1000000LL / (now - s.windowStartUs));
    s.windowStartUs = now;
    s.windowFrames = 0;
  }
  return s.measuredFps;
}

int FrameCount() { return State().frames; }

void Reset() {
  ClockState& s = State();
  s = ClockState{};
  State();
}

}  // namespace qm::clock
