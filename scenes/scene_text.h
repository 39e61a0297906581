// Text of the front scenes, placed at a position truncated to whole pixels.
#pragma once

#include "platform/easy3d/easy3d.h"

inline void WriteText(int screenId, int font, float x, float y, const char* text, E3DCOLOR4UC colour) {
  POINT at;
  at.x = static_cast<LONG>(x);
  at.y = static_cast<LONG>(y);
  E3DDrawTextByFontID(screenId, font, at, text, colour);
}
