// Inside the Win32 shim: the windows that exist and the SDL video subsystem.
#pragma once

#include "platform/internal.h"

#include <SDL.h>

#include "platform/win32/win32.h"

namespace qm::win32 {

struct Window {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  SDL_Window* sdl = nullptr;  // null on the record backend
  RECT rect;                  // kept for the record backend; SDL's own state otherwise
  bool visible = false;
  bool minimized = false;
};

Window* FindWindow(HWND handle);
// The first window created and not yet destroyed (the game has one).
Window* MainWindow();
SDL_Window* SdlWindow(HWND handle);
// Starts SDL's video subsystem once; false when no display can be opened.
bool EnsureVideo();
// True when SDL's driver has no notion of focus (offscreen, dummy).
bool HeadlessVideo();
// Converts SDL's pending events into key state, the cursor and queued messages, in their
// order. Only PeekMessageA calls it: nothing that handles a message may pump.
void PumpEvents();
// Where a pointer event of the window system happened: in the window it was sent to, and on
// the screen.
struct PointerPlace {
  int windowX = 0, windowY = 0;
  int screenX = 0, screenY = 0;
  bool button = false;  // a button event (SDL's button events carry no place of their own)
};
// The place an SDL_SYSWMEVENT gives for its pointer event; false for any other event (and on
// window systems that give none).
bool ScreenPointer(const SDL_Event& e, PointerPlace* place);
// Asks the window system where the pointer is now on the screen and whether the left
// button is down; false where it cannot tell (then SDL's global state is all there is).
bool QueryScreenPointer(SDL_Window* window, int* x, int* y, bool* leftDown);
// Sends a message straight to the window's procedure.
LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
// The Win32 virtual-key code of an SDL key (by its label in the active layout), or -1.
int VirtualKeyFromSdl(SDL_Keycode key);
// Drops every window and message; the next window starts from a clean state.
void ResetWindows();
// Drops every queued message.
void ResetMessages();

}  // namespace qm::win32
