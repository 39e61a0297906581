// Where a battle text is drawn: its computed position truncated to whole pixels.
#pragma once

#include "platform/win32/win32.h"

namespace qm {

inline POINT TextAt(float x, float y) {
  POINT p;
  p.x = static_cast<LONG>(x);
  p.y = static_cast<LONG>(y);
  return p;
}

}  // namespace qm
