#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/input_state.h"
#include "platform/runtime/run_options.h"
#include "platform/runtime/video_failure.h"
#include "platform/text_codec.h"
#include "platform/win32/window_state.h"

namespace qm::win32 {

namespace {

struct WindowTable {
  std::map<std::string, WNDCLASSEXA> classes;
  std::vector<Window> windows;
  std::uintptr_t nextHandle = 1;
  int cursorCount = 0;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

bool UsesSdl() { return Options().video == VideoBackend::kGl; }

// SDL falls back on its offscreen driver when no display answers, and the game would then
// run on unseen. A headless driver is taken only when SDL_VIDEODRIVER asks for one (the
// tests and the screenshots do); otherwise SDL's error names what is missing.
bool VideoShowsTheWindow() {
  if (!HeadlessVideo()) return true;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && *asked) return true;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    SDL_SetError("DISPLAY=%s does not answer", display);
  } else {
    SDL_SetError("DISPLAY is not set");
  }
  return false;
}

}  // namespace

Window* FindWindow(HWND handle) {
  for (Window& w : Table().windows) {
    if (w.handle == handle) return &w;
  }
  return nullptr;
}

Window* MainWindow() {
  WindowTable& t = Table();
  return t.windows.empty() ? nullptr : &t.windows.front();
}

SDL_Window* SdlWindow(HWND handle) {
  Window* w = FindWindow(handle);
  return w ? w->sdl : nullptr;
}

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // The window system's own events carry the pointer's place on the screen.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  return true;
}

bool HeadlessVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  std::string name(driver);
  return name == "offscreen" || name == "dummy";
}

LRESULT SendToWindow(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = FindWindow(handle);
  if (!w || !w->proc) return 0;
  return w->proc(handle, message, wParam, lParam);
}

void ResetWindows() {
  WindowTable& t = Table();
  for (Window& w : t.windows) {
    if (w.sdl) SDL_DestroyWindow(w.sdl);
  }
  t.windows.clear();
  t.cursorCount = 0;
}

}  // namespace qm::win32

using qm::win32::FindWindow;
using qm::win32::Table;
using qm::win32::Window;

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
  if (!windowClass || !windowClass->lpszClassName) return 0;
  Table().classes[windowClass->lpszClassName] = *windowClass;
  return static_cast<ATOM>(Table().classes.size());
}

HANDLE LoadImageA(HINSTANCE, LPCSTR, UINT, int, int, UINT) {
  // The window icon comes from the desktop environment; the handle only has to be non-null.
  static int icon;
  return &icon;
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR) {
  static int arrow;
  return reinterpret_cast<HCURSOR>(&arrow);
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (qm::win32::UsesSdl() && SDL_WasInit(SDL_INIT_VIDEO)) {
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (arrow) SDL_SetCursor(arrow);
  }
  return cursor;
}

int ShowCursor(BOOL show) {
  int& count = Table().cursorCount;
  count += show ? 1 : -1;
  if (qm::win32::UsesSdl() && SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
  }
  return count;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width,
                     int height, HWND, HMENU, HINSTANCE, void*) {
  auto found = Table().classes.find(className ? className : "");
  if (found == Table().classes.end()) return nullptr;
  Window w;
  w.handle = reinterpret_cast<HWND>(Table().nextHandle++);
  w.proc = found->second.lpfnWndProc;
  w.rect = RECT{x, y, x + width, y + height};
  if (qm::win32::UsesSdl()) {
    if (!qm::win32::EnsureVideo() || !qm::win32::VideoShowsTheWindow()) {
      qm::ReportVideoFailure("no display to open the window on");
      return nullptr;
    }
    // The window is made for the OpenGL 3.3 core renderer of Easy3D.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the 3D pass marks where it drew
    std::string title;
    if (!qm::Cp932ToUtf8(windowName ? windowName : "", title)) title = "";
    w.sdl = SDL_CreateWindow(title.c_str(), x, y, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (!w.sdl) {
      qm::ReportVideoFailure("the window cannot be opened");
      return nullptr;
    }
  }
  Table().windows.push_back(w);
  HWND handle = w.handle;
  // As on Windows, the new window is asked for its tracking sizes at once.
  MINMAXINFO info;
  info.ptMinTrackSize = POINT{1, 1};
  info.ptMaxTrackSize = POINT{16384, 16384};
  qm::win32::SendToWindow(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (SDL_Window* sdl = qm::win32::SdlWindow(handle)) {
    SDL_SetWindowMinimumSize(sdl, info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    SDL_SetWindowMaximumSize(sdl, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y);
  }
  return handle;
}

BOOL DestroyWindow(HWND handle) {
  if (!FindWindow(handle)) return FALSE;
  qm::win32::SendToWindow(handle, WM_DESTROY, 0, 0);
  auto& windows = Table().windows;
  for (auto it = windows.begin(); it != windows.end(); ++it) {
    if (it->handle == handle) {
      if (it->sdl) SDL_DestroyWindow(it->sdl);
      windows.erase(it);
      break;
    }
  }
  return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*) { return FindWindow(handle) ? TRUE : FALSE; }

BOOL ShowWindow(HWND handle, int command) {
  Window* w = FindWindow(handle);
  if (!w) return FALSE;
  BOOL wasVisible = w->visible;
  if (command == SW_HIDE) {
    w->visible = false;
    if (w->sdl) SDL_HideWindow(w->sdl);
    return wasVisible;
  }
  w->visible = true;
  if (command == SW_MINIMIZE) {
    w->minimized = true;
    if (w->sdl) SDL_MinimizeWindow(w->sdl);
    return wasVisible;
  }
  w->minimized = false;
  if (command == SW_SHOWMAXIMIZED) {
    // A maximised popup covers the desktop: full screen at the desktop's size.
    w->rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (w->sdl) SDL_SetWindowFullscreen(w->sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (w->sdl) {
    SDL_ShowWindow(w->sdl);
    SDL_RaiseWindow(w->sdl);
  }
  return wasVisible;
}

BOOL UpdateWindow(HWND handle) { return FindWindow(handle) ? TRUE : FALSE; }

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int cx, int cy, UINT flags) {
  Window* w = FindWindow(handle);
  if (!w) return FALSE;
  int width = w->rect.right - w->rect.left;
  int height = w->rect.bottom - w->rect.top;
  if (!(flags & SWP_NOSIZE)) {
    width = cx;
    height = cy;
  }
  if (flags & SWP_NOMOVE) {
    x = w->rect.left;
    y = w->rect.top;
  }
  w->rect = RECT{x, y, x + width, y + height};
  if (w->sdl) {
    if (!(flags & SWP_NOSIZE)) SDL_SetWindowSize(w->sdl, width, height);
    if (!(flags & SWP_NOMOVE)) SDL_SetWindowPosition(w->sdl, x, y);
    if (!(flags & SWP_NOZORDER)) SDL_RaiseWindow(w->sdl);
  }
  return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
  Window* w = FindWindow(handle);
  if (!w || !rect) return FALSE;
  if (w->sdl) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w->sdl, &x, &y);
    SDL_GetWindowSize(w->sdl, &width, &height);
    w->rect = RECT{x, y, x + width, y + height};
  }
  *rect = w->rect;
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  int x = 0, y = 0;
  qm::input::TrackedCursor(x, y);
  if (qm::win32::UsesSdl() && SDL_WasInit(SDL_INIT_VIDEO) && !qm::win32::HeadlessVideo()) {
    // Over the window, or held by a button pressed in it, the window's own events place the
    // cursor; elsewhere the window system is asked. Both are screen pixels.
    qm::win32::Window* main = qm::win32::MainWindow();
    if (!main || !main->sdl || SDL_GetMouseFocus() != main->sdl) {
      if (!qm::win32::QueryScreenPointer(main ? main->sdl : nullptr, &x, &y, nullptr)) {
        // SDL's own answer, which on X11 changes only when events are pumped.
        SDL_GetGlobalMouseState(&x, &y);
      }
    }
  }
  *point = POINT{x, y};
  return TRUE;
}

HWND GetActiveWindow() {
  Window* w = qm::win32::MainWindow();
  if (!w || !qm::input::WindowActive()) return nullptr;
  if (w->sdl && !qm::win32::HeadlessVideo()) {
    return SDL_GetKeyboardFocus() == w->sdl ? w->handle : nullptr;
  }
  return w->visible ? w->handle : nullptr;
}

BOOL WINNLSEnableIME(HWND, BOOL enable) {
  // With text input off, SDL hands every key over as a key event and no input method
  // composes text from it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (enable) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  return TRUE;
}
