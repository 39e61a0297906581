#include <csignal>
#include <string>

#include "platform/win32/win_main.h"
#include "platform/win32/window_state.h"

namespace qm::win32 {


int RunWinMain(int argc, char** argv, WinMainFunction winMain) {
  // Past a file-size limit (ulimit -f) a write then fails with EFBIG, and the save that made
  // it is refused like any failed write, instead of the signal ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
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
