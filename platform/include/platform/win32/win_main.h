// Runs the program's WinMain with the command line without the program path, then takes the
// window system down.
#pragma once

#include "platform/win32/win32.h"

namespace qm::win32 {
using WinMainFunction = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);
int RunWinMain(int argc, char** argv, WinMainFunction winMain);
}  // namespace qm::win32
