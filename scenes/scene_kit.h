// Small helpers of the front scenes over the kit: sounds played once, and text placed at a
// position truncated to whole pixels.
#pragma once

#include "platform/easy3d/easy3d.h"

inline void LoadOneShot(const char* path, int& sound) {
  E3DLoadSound(path, 0, 0, &sound);
  E3DSetSoundLoop(sound, 0);
}

inline void WriteText(int screenId, int font, float x, float y, const char* text, E3DCOLOR4UC colour) {
  POINT at;
  at.x = static_cast<LONG>(x);
  at.y = static_cast<LONG>(y);
  E3DDrawTextByFontID(screenId, font, at, text, colour);
}
