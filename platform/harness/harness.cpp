/*
 * Drives the kit from tests. StartKit runs Begin, opens a borderless window and initialises the
 * kit on it, returning the screen id, or 0 on failure. Begin runs End first, then installs the
 * options and resets the clock, input and the record log. Key and cursor helpers set the input
 * state directly, and the button helpers also post mouse messages to the main window.
 */
#include "platform/harness/harness.h"

#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/frame_record.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/input_state.h"
#include "platform/win32/window_state.h"

namespace qm::harness {

namespace {

// The lParam packs window-relative coordinates, x in the low 16 bits and y in the high 16 bits;
// for example, a cursor at (110, 60) with the window at (100, 50) gives 0x000A000A.
void PostButton(UINT message) {
  win32::Window* w = win32::MainWindow();
  if (!w) return;
  POINT p;
  GetCursorPos(&p);
  PostMessageA(w->handle, message, 0,
               static_cast<LPARAM>(((p.y - w->rect.top) & 0xFFFF) << 16 | ((p.x - w->rect.left) & 0xFFFF)));
}

// Every message gets only the default handling.
LRESULT CALLBACK QuietProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

}  // namespace

int StartKit(const RunOptions& options, int width, int height, HWND* window) {
  Begin(options);
  WNDCLASSEXA wc;
  wc.lpfnWndProc = QuietProc;
  wc.lpszClassName = "KITWINDOW";
  RegisterClassExA(&wc);
  HWND w = CreateWindowExA(0, "KITWINDOW", "kit", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
  if (window) *window = w;
  int screen = 0;
  // The window handle is already handed out, even when initialisation fails and 0 is returned.
  if (E3DInit(nullptr, w, 0, 16, 0, 1, 1, 1, &screen) != 0) return 0;
  return screen;
}

void Begin(const RunOptions& options) {
  // A new run always starts from a shut-down kit with no windows or messages left over.
  End();
  Options() = options;
  clock::Reset();
  input::Reset();
  e3d::ClearRecords();
}

void End() {
  E3DBye();
  win32::ResetWindows();
  win32::ResetMessages();
}

void PressKey(int key) { input::KeyDown(key); }
void ReleaseKey(int key) { input::KeyUp(key); }
// The key goes down and up within the same frame.
void TapKey(int key) {
  input::KeyDown(key);
  input::KeyUp(key);
}

void MoveCursor(int x, int y) { input::SetTrackedCursor(x, y); }

void ButtonDown() {
  input::SetTrackedButton(true);
  PostButton(WM_LBUTTONDOWN);
}

void ButtonUp() {
  input::SetTrackedButton(false);
  PostButton(WM_LBUTTONUP);
}

void SetWindowActive(bool active) { input::SetWindowActive(active); }

bool WindowExists() { return win32::MainWindow() != nullptr; }
bool WindowMinimized() {
  win32::Window* w = win32::MainWindow();
  return w && w->minimized;
}

}  // namespace qm::harness
