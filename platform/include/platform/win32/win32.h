// The subset of the Win32 interface the game calls, over SDL2 and POSIX.
#pragma once

#include <cstdint>

#define WINAPI
#define CALLBACK
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

using BOOL = int;
using BYTE = unsigned char;
using UINT = unsigned int;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using WCHAR = char16_t;
using LPWSTR = WCHAR*;

struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HBRUSH__;
struct HMENU__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HICON = HICON__*;
using HCURSOR = HICON__*;
using HBRUSH = HBRUSH__*;
using HMENU = HMENU__*;
using HANDLE = void*;
using ATOM = std::uint16_t;

struct POINT {
  LONG x = 0;
  LONG y = 0;
};

struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
};

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSEXA {
  UINT cbSize = sizeof(WNDCLASSEXA);
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCSTR lpszMenuName = nullptr;
  LPCSTR lpszClassName = nullptr;
  HICON hIconSm = nullptr;
};

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(static_cast<std::uint16_t>(i))))
#define IDC_ARROW MAKEINTRESOURCEA(32512)

enum {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
};

enum : UINT {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_GETMINMAXINFO = 0x0024,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
};

enum : UINT {
  PM_NOREMOVE = 0,
  PM_REMOVE = 1,
  CS_VREDRAW = 0x0001,
  CS_HREDRAW = 0x0002,
  IMAGE_ICON = 1,
  LR_DEFAULTCOLOR = 0,
  SWP_NOSIZE = 0x0001,
  SWP_NOMOVE = 0x0002,
  SWP_NOZORDER = 0x0004,
};

enum : DWORD {
  WS_POPUP = 0x80000000u,
};

enum {
  SW_HIDE = 0,
  SW_SHOWNORMAL = 1,
  SW_SHOWMAXIMIZED = 3,
  SW_MINIMIZE = 6,
  SW_SHOWDEFAULT = 10,
};

#define HWND_TOP (static_cast<HWND>(nullptr))

// Virtual-key codes: the key's label in the active keyboard layout, as on Windows.
enum {
  VK_LBUTTON = 0x01,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_SUBTRACT = 0x6D,  // the numeric keypad's minus
  VK_F1 = 0x70,
  VK_F12 = 0x7B,
  VK_OEM_MINUS = 0xBD,
};

enum : UINT {
  CP_ACP = 0,
};

// The desktop's display mode (the primary display); 800 x 600 when no display opens.
int GetSystemMetrics(int index);

// Window class and window. The window is a borderless SDL2 window (or, on the record
// backend, a window kept only in memory).
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void* param);
BOOL DestroyWindow(HWND window);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetCursorPos(POINT* point);
HWND GetActiveWindow();
BOOL WINNLSEnableIME(HWND window, BOOL enable);

// Messages, fed from SDL's events: the left button as WM_LBUTTONDOWN / WM_LBUTTONUP, a
// close request as WM_CLOSE (DefWindowProcA then destroys the window: WM_DESTROY).
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Keys: the high bit is set while the key is down.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

// Time in milliseconds; the clock is virtual under QM_CLOCK=virtual.
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
DWORD timeGetTime();
void Sleep(DWORD milliseconds);

// The process's working directory, of any length. Paths may use backslashes. As on Windows,
// GetCurrentDirectoryA answers a buffer too small for the path with the size it needs
// (terminator included) and leaves the buffer alone.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// Code page 932 (also for CP_ACP) to UTF-16. Returns the number of UTF-16 units written
// (or needed when `wideSize` is 0), including the terminator when `byteCount` is -1; 0 on
// invalid input or a too small buffer.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideSize);

// Starting programs. The command line is split into words as Windows splits it (blanks
// separate, double quotes group); the first word names the program, a path with
// backslashes, relative to the working directory, where "Name.exe" also finds "Name". The
// program is started from that argument list (no shell is involved), with this process's
// environment and working directory, and is not waited for.
struct STARTUPINFOA {
  DWORD cb = 0;
  LPSTR lpReserved = nullptr;
  LPSTR lpDesktop = nullptr;
  LPSTR lpTitle = nullptr;
  DWORD dwX = 0, dwY = 0, dwXSize = 0, dwYSize = 0;
  DWORD dwXCountChars = 0, dwYCountChars = 0, dwFillAttribute = 0, dwFlags = 0;
  SHORT wShowWindow = 0;
  SHORT cbReserved2 = 0;
  BYTE* lpReserved2 = nullptr;
  HANDLE hStdInput = nullptr, hStdOutput = nullptr, hStdError = nullptr;
};
struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;
// The program is `applicationName` when given, else the command line's first word; security
// attributes, inheritance, creation flags, environment, directory and start-up information
// are taken as the defaults (the callers pass null, FALSE, NORMAL_PRIORITY_CLASS, null,
// null). Nonzero when the program started; `processInfo` gets its process id.
BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    void* environment, LPCSTR currentDirectory, STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInfo);
// Above 31 when the program started, 2 when it was not found or could not be run.
UINT WinExec(LPCSTR commandLine, UINT showCommand);
