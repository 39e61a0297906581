#include <deque>

#include "platform/runtime/clock.h"
#include "platform/runtime/input_state.h"
#include "platform/runtime/run_options.h"
#include "platform/win32/window_state.h"

namespace qm::win32 {

namespace {

std::deque<MSG>& Queue() {
  static std::deque<MSG> queue;
  return queue;
}

// A message carries the cursor as the events before it left it. Nothing here reads SDL, so
// no later event can overtake it.
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = qm::clock::NowMs();
  qm::input::TrackedCursor(msg.pt.x, msg.pt.y);
  Queue().push_back(msg);
}

LPARAM ClientPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(x & 0xFFFF));
}

// The screen place of the window system's last pointer event, until the SDL event made from
// it has been seen.
struct PendingPlace {
  bool known = false;
  PointerPlace place;
};

PendingPlace& Pending() {
  static PendingPlace pending;
  return pending;
}

// The cursor on the screen at a mouse event of the window. An event's window coordinates
// are relative to where the window stood when the event was made, which lags behind the
// game's own moves of it, so they are not added to the window's place now when anything
// better is known: the window system's screen place for this very event, or else its answer
// for the pointer now.
void TrackCursor(const Window* main, Uint32 windowId, int x, int y, bool button) {
  PendingPlace& pending = Pending();
  const bool forThisEvent =
      pending.known && (button ? pending.place.button : pending.place.windowX == x && pending.place.windowY == y);
  pending.known = false;
  if (forThisEvent) return;  // the cursor is already there
  if (!main || !main->sdl || SDL_GetWindowID(main->sdl) != windowId) return;
  int screenX = 0, screenY = 0;
  if (!HeadlessVideo() && QueryScreenPointer(main->sdl, &screenX, &screenY, nullptr)) {
    qm::input::SetTrackedCursor(screenX, screenY);
    return;
  }
  int windowX = 0, windowY = 0;
  SDL_GetWindowPosition(main->sdl, &windowX, &windowY);
  qm::input::SetTrackedCursor(windowX + x, windowY + y);
}

void HandleEvent(const SDL_Event& e) {
  Window* main = MainWindow();
  HWND handle = main ? main->handle : nullptr;
  switch (e.type) {
    case SDL_SYSWMEVENT: {
      PointerPlace place;
      if (ScreenPointer(e, &place)) {
        Pending() = PendingPlace{true, place};
        qm::input::SetTrackedCursor(place.screenX, place.screenY);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      TrackCursor(main, e.motion.windowID, e.motion.x, e.motion.y, false);
      break;
    case SDL_QUIT:
      if (handle) Post(handle, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && handle) Post(handle, WM_CLOSE, 0, 0);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED && main) main->minimized = false;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TrackCursor(main, e.button.windowID, e.button.x, e.button.y, true);
      if (e.button.button == SDL_BUTTON_LEFT) {
        qm::input::SetTrackedButton(e.type == SDL_MOUSEBUTTONDOWN);
        if (handle) {
          Post(handle, e.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0,
               ClientPoint(e.button.x, e.button.y));
        }
      }
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) qm::input::KeyDown(VirtualKeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      qm::input::KeyUp(VirtualKeyFromSdl(e.key.keysym.sym));
      break;
    default:
      break;
  }
}

}  // namespace

void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void ResetMessages() {
  Queue().clear();
  Pending() = PendingPlace{};
}

}  // namespace qm::win32

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  qm::win32::PumpEvents();
  // Key script events for the frame about to run.
  qm::input::ApplyScript(qm::clock::FrameCount() + 1);
  auto& queue = qm::win32::Queue();
  if (queue.empty()) return FALSE;
  *msg = queue.front();
  if (remove & PM_REMOVE) queue.pop_front();
  return TRUE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || msg->message == WM_QUIT) return 0;
  return qm::win32::SendToWindow(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void PostQuitMessage(int exitCode) {
  qm::win32::Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  qm::win32::Post(window, message, wParam, lParam);
  return TRUE;
}
