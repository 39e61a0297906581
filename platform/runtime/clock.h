// The one clock behind timeGetTime, Sleep and E3DWaitbyFPS: real time since the system
// started, or a virtual millisecond counter from 0 that only Sleep and the frame wait move
// (Options().virtualClock).
#pragma once

#include "platform/internal.h"

#include <cstdint>

namespace qm::clock {

// Milliseconds since the system started, or on the virtual clock since it was reset (wraps
// like a DWORD).
std::uint32_t NowMs();
void SleepMs(std::uint32_t ms);
// Blocks until the current frame period at `fps` is over; returns the measured frame rate
// (the requested rate on the virtual clock). Counts the frame.
int WaitFrame(int fps);
// Frames finished so far (calls of WaitFrame).
int FrameCount();
// Starts over at frame 0, real or virtual as Options() says (the virtual clock at 0 ms).
void Reset();

}  // namespace qm::clock
