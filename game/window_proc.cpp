/*
 * Handles the game window's messages and runs the drawn title bar's two boxes. A left press on a
 * box records that box in g_TitleButton. The release acts only if the same box is still under the
 * cursor: minimise shows the window minimised, and close sets g_Scene to SCENE_QUIT. Every release
 * clears g_TitleButton. The window's tracking size is pinned to the configured width and height,
 * and destroying the window shuts the game down.
 */
#include "core/game_config.h"
#include "core/scene_id.h"
#include "game/game_main.h"
#include "game/main_globals.h"
#include "game/window_frame.h"

namespace {

// A box's horizontal span, measured leftwards from the window's right edge in screen pixels.
struct TitleBox {
  int button;
  int leftFromRight;   // x from right - leftFromRight
  int rightFromRight;  // to right - rightFromRight
};

constexpr TitleBox kBoxes[] = {
    {TITLE_BUTTON_MINIMIZE, 47, 32},
    {TITLE_BUTTON_CLOSE, 26, 11},
};

// Both the cursor and the rectangle are in screen coordinates. For a window whose right edge is at
// 800 and top at 100, the close box covers x 774 to 789 and y 108 to 123, edges included.
bool InBox(const TitleBox& box, const RECT& rect, const POINT& p) {
  return p.x >= rect.right - box.leftFromRight && p.x <= rect.right - box.rightFromRight && p.y >= rect.top + 8 &&
         p.y <= rect.top + 23;
}

// Looks up the box by its button value; a value with no box, such as TITLE_BUTTON_NONE, is never
// inside.
bool InBox(int button, const RECT& rect, const POINT& p) {
  for (const TitleBox& box : kBoxes) {
    if (box.button == button) return InBox(box, rect, p);
  }
  return false;
}

}  // namespace

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      GetCursorPos(&g_Cursor);
      RECT rect;
      GetWindowRect(window, &rect);
      for (const TitleBox& box : kBoxes) {
        // A press outside both boxes leaves g_TitleButton as the last release left it, which is
        // TITLE_BUTTON_NONE.
        if (InBox(box, rect, g_Cursor)) g_TitleButton = box.button;
      }
      // Default processing still runs, so a press is not swallowed by the box check.
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_LBUTTONUP: {
      GetCursorPos(&g_Cursor);
      RECT rect;
      GetWindowRect(window, &rect);
      if (g_TitleButton == TITLE_BUTTON_MINIMIZE && InBox(TITLE_BUTTON_MINIMIZE, rect, g_Cursor)) {
        ShowWindow(window, SW_MINIMIZE);
      } else if (g_TitleButton == TITLE_BUTTON_CLOSE && InBox(TITLE_BUTTON_CLOSE, rect, g_Cursor)) {
        g_Scene = SCENE_QUIT;
      }
      // Cleared on every release, so a press on one box and a release elsewhere does nothing.
      g_TitleButton = TITLE_BUTTON_NONE;
      return DefWindowProcA(window, message, wParam, lParam);
    }
    case WM_GETMINMAXINFO: {
      MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // With the minimum and maximum tracking sizes equal, dragging the border cannot resize the
      // window.
      info->ptMinTrackSize = POINT{g_Config.width, g_Config.height};
      info->ptMaxTrackSize = POINT{g_Config.width, g_Config.height};
      return 0;
    }
    case WM_DESTROY:
      ShutdownGame();
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
