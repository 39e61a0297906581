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

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg;
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = qm::clock::NowMs();
  GetCursorPos(&msg.pt);
  Queue().push_back(msg);
}

LPARAM ClientPoint(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                             static_cast<std::uint32_t>(x & 0xFFFF));
}

// The global cursor of an event in the window: the window's position now plus the event's
// position in it. Taken only at mouse events, so moving the window does not move the cursor.
void TrackCursor(const Window* main, Uint32 windowId, int x, int y) {
  if (!main || !main->sdl || SDL_GetWindowID(main->sdl) != windowId) return;
  int windowX = 0, windowY = 0;
  SDL_GetWindowPosition(main->sdl, &windowX, &windowY);
  qm::input::SetVirtualCursor(windowX + x, windowY + y);
}

void HandleEvent(const SDL_Event& e) {
  Window* main = MainWindow();
  HWND handle = main ? main->handle : nullptr;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      TrackCursor(main, e.motion.windowID, e.motion.x, e.motion.y);
      break;
    case SDL_QUIT:
      if (handle) Post(handle, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE && handle) Post(handle, WM_CLOSE, 0, 0);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED && main) main->minimized = false;
      if (e.window.event == SDL_WINDOWEVENT_ENTER) {
        int x = 0, y = 0;
        SDL_GetGlobalMouseState(&x, &y);
        qm::input::SetVirtualCursor(x, y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TrackCursor(main, e.button.windowID, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT && handle) {
        Post(handle, e.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0,
             ClientPoint(e.button.x, e.button.y));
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

void ResetMessages() { Queue().clear(); }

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
