// Key counters.
#include "platform/easy3d/easy3d.h"
#include "platform/runtime/input_state.h"

int E3DGetKeyboardCnt(int* counters) {
  // A null array returns 1 without reading. 0 means the counters were copied.
  if (!counters) return 1;
  qm::input::ReadCounters(counters);
  return 0;
}

int E3DResetKeyboardCnt() {
  qm::input::ResetCounters();
  return 0;
}
