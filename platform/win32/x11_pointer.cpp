// The pointer on the screen as X11 knows it: the place it sends with each of its own
// pointer events (SDL hands those over as SDL_SYSWMEVENT just before the mouse events it
// makes of them), and the place it answers when asked. The X11 headers stay in this file:
// their short macros clash with names elsewhere.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/win32/window_state.h"

namespace qm::win32 {

bool ScreenPointer(const SDL_Event& e, PointerPlace* place) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  switch (x.type) {
    case MotionNotify:
      *place = PointerPlace{x.xmotion.x, x.xmotion.y, x.xmotion.x_root, x.xmotion.y_root, false};
      return true;
    case ButtonPress:
    case ButtonRelease:
      *place = PointerPlace{x.xbutton.x, x.xbutton.y, x.xbutton.x_root, x.xbutton.y_root, true};
      return true;
    case EnterNotify:
    case LeaveNotify:
      *place = PointerPlace{x.xcrossing.x, x.xcrossing.y, x.xcrossing.x_root, x.xcrossing.y_root, false};
      return true;
    default:
      return false;
  }
#else
  (void)e;
  (void)place;
  return false;
#endif
}

bool QueryScreenPointer(SDL_Window* window, int* x, int* y, bool* leftDown) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int mask = 0;
  Display* display = info.info.x11.display;
  if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask))
    return false;
  if (x) *x = rootX;
  if (y) *y = rootY;
  if (leftDown) *leftDown = (mask & Button1Mask) != 0;
  return true;
#else
  (void)window;
  (void)x;
  (void)y;
  (void)leftDown;
  return false;
#endif
}

}  // namespace qm::win32
