/*
 * Brings the game up in a fixed order. The configuration must be read before the borderless popup
 * window is created, because the window takes its size from it. InitGame needs that window, and
 * ApplyStartScene runs last so that it can override the logo scene InitGame chose. The result is 1
 * when the window or InitGame fails, otherwise 0.
 */
#include <algorithm>
#include <string>

#include "core/file_refusal.h"
#include "core/game_config.h"
#include "data/config_file.h"
#include "game/game_main.h"
#include "game/main_globals.h"
#include "game/start_scene.h"

int StartGame(HINSTANCE instance, const char* commandLine) {
  ResetFrameLoop();
  qm::ForgetRefusedFiles();
  // Paired with timeEndPeriod(1) in ShutdownGame.
  timeBeginPeriod(1);
  if (commandLine && *commandLine) {
    char directory[1024] = {};
    std::string current;
    DWORD length = GetCurrentDirectoryA(sizeof directory, directory);
    // On success the call returns the length without the terminator; when the buffer is too small
    // it returns the size needed, terminator included. For a 1500-character path it first returns
    // 1501, and the second call returns 1500, which the min keeps.
    if (length < sizeof directory) {
      current = directory;
    } else {  // the buffer is too small: the answer is the size the path needs
      current.resize(length);
      current.resize(std::min<DWORD>(GetCurrentDirectoryA(length, current.data()), length - 1));
    }
    std::string bin = current + "\\bin";
    SetCurrentDirectoryA(bin.c_str());
  }
  ReadConfigFile(g_Config);

  WNDCLASSEXA windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(101), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  windowClass.lpszClassName = "D3DWND";
  RegisterClassExA(&windowClass);

  g_hWnd = CreateWindowExA(0, "D3DWND", "Quillmarch V2", WS_POPUP, 0, 0, g_Config.width, g_Config.height, nullptr,
                           nullptr, instance, nullptr);
  // Without a window (no display) there is no game to run: the window layer has said why.
  if (g_hWnd == nullptr) return 1;
  // Clears the client area's update region, so the new window gets no WM_PAINT for its first draw.
  ValidateRect(g_hWnd, nullptr);
  if (g_Config.fullScreen == 1) {
    ShowWindow(g_hWnd, SW_SHOWMAXIMIZED);
    ShowCursor(FALSE);
  } else {
    ShowWindow(g_hWnd, SW_SHOWDEFAULT);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    ShowCursor(TRUE);
  }
  UpdateWindow(g_hWnd);
  GetCursorPos(&g_Cursor);
  // Starting both points equal keeps the first frame from seeing movement and dragging the window.
  g_PrevCursor = g_Cursor;
  WINNLSEnableIME(g_hWnd, FALSE);
  if (InitGame(instance) != 0) return 1;
  ApplyStartScene();
  return 0;
}
