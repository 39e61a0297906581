/*
 * Answers the screen width and height from display 0's desktop mode, starting SDL video if needed;
 * without a mode the answer is 800 x 600, and other indexes give 0.
 */
#include "platform/win32/win32.h"

#include <SDL.h>

namespace {

bool DesktopMode(SDL_DisplayMode& mode) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  return SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
}

}  // namespace

int GetSystemMetrics(int index) {
  SDL_DisplayMode mode{};
  bool known = DesktopMode(mode);
  switch (index) {
    case SM_CXSCREEN: return known ? mode.w : 800;
    case SM_CYSCREEN: return known ? mode.h : 600;
    default: return 0;
  }
}
