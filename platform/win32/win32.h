// The subset of the Win32 interface the game calls, over SDL2 and POSIX.
#pragma once

enum {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
};

// SM_CXSCREEN and SM_CYSCREEN: the size of the desktop's display mode (the primary display).
// When no display can be opened the answer is 800 x 600.
int GetSystemMetrics(int index);
