// The in-process test harness: a fresh platform (record or gl backend, virtual clock), keys
// and mouse pressed by hand, and the frame record to read back. The game's own start-up and
// loop turns are then driven by the test.
#pragma once

#include "platform/runtime/run_options.h"
#include "platform/win32/win32.h"

namespace qm::harness {

// Drops every window, message, key, handle and record and starts the clock over. `options`
// replace Options() for the run.
void Begin(const RunOptions& options);
// Takes the window system down again (after the game has shut down).
void End();

// Begin, then a plain popup window of width x height and the kit started on it, for tests
// and benchmarks of the platform alone. Returns the screen id (0 when the kit did not
// start); `window`, when given, receives the window.
int StartKit(const RunOptions& options, int width, int height, HWND* window = nullptr);

void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
// Down and up between two frames.
void TapKey(int virtualKey);

// The global cursor and the left button (record backend). ButtonDown and ButtonUp also post
// WM_LBUTTONDOWN / WM_LBUTTONUP to the game window, as a click would.
void MoveCursor(int x, int y);
void ButtonDown();
void ButtonUp();
void SetWindowActive(bool active);

// Whether the game window still exists and whether it is minimised.
bool WindowExists();
bool WindowMinimized();

}  // namespace qm::harness
