// The entry point of a program written against the class library: it records the command
// line and runs the application object's InitInstance. A dialog program runs its dialog
// there and returns FALSE, and the program ends with ExitInstance's code.
#include <csignal>
#include <string>

#include "platform/mfc/dialog_driver.h"
#include "platform/mfc/mfc.h"

int main(int argc, char** argv) {
  // Past a file-size limit (ulimit -f) a write then fails, and the settings are kept as they
  // were, instead of the signal ending the program with the dialog.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string commandLine;
  for (int i = 0; i < argc; ++i) {
    if (i) commandLine += ' ';
    commandLine += argv[i];
  }
  qm::mfc::SetCommandLine(commandLine);
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  app->InitInstance();
  return app->ExitInstance();
}
