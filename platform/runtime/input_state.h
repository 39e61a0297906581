// Key and mouse state shared by the Win32 shim (GetKeyState, messages) and Easy3D's key
// counters. Fed by SDL events, by a key script or by tests.
#pragma once

#include "platform/internal.h"

namespace qm::input {

void KeyDown(int virtualKey);
void KeyUp(int virtualKey);
bool IsKeyDown(int virtualKey);

// E3DGetKeyboardCnt: per key, the counter grows by one while the key is down, or when it
// went down (and maybe up again) since the last read; else it is 0.
void ReadCounters(int counters[256]);
void ResetCounters();

// The cursor (screen pixels) and the left button as the window's events or a test last left
// them. GetCursorPos answers with it while the pointer is over the window (or wherever, on
// the record backend and without a display).
void SetTrackedCursor(int x, int y);
void TrackedCursor(int& x, int& y);
void SetTrackedButton(bool down);
bool TrackedButton();

// Whether the game window counts as active when SDL cannot tell (record backend, offscreen).
void SetWindowActive(bool active);
bool WindowActive();

// Key script (Options().inputScript): lines "FRAME KEY down|up|tap", KEY a name (A-Z, 0-9,
// SPACE, RETURN, ESCAPE, BACK, UP, DOWN, LEFT, RIGHT, INSERT, MINUS, F1-F12) or a number;
// '#' starts a comment. Events of frame N are applied before frame N runs.
bool LoadScript(const char* path);
void ApplyScript(int frame);

// Everything back to the start: keys up, counters 0, cursor (0, 0), window active, no script.
void Reset();

// The virtual-key code of a key name, or -1.
int KeyByName(const char* name);

}  // namespace qm::input
