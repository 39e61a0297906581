#include <string>

#include "platform/win32/win_main.h"
#include "platform/win32/window_state.h"

namespace qm::win32 {


int RunWinMain(int argc, char** argv, WinMainFunction winMain) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  static int instance;
  int result = winMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, commandLine.data(),
                       SW_SHOWDEFAULT);
  ResetWindows();
  ResetMessages();
  SDL_Quit();
  return result;
}

}  // namespace qm::win32
