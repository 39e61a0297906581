// The start stub: starts the game in the folder bin below the current directory and ends at
// once, without waiting. Its exit code is nonzero when the game started and 0 when it could
// not be started.
#include "platform/win32/win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  STARTUPINFOA startup{};
  startup.cb = 68;
  PROCESS_INFORMATION process{};
  char commandLine[] = "bin\\QuillmarchV2.exe kick";
  return CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        nullptr, &startup, &process);
}

// The stub keeps no window system: its entry point is WinMain alone.
int main() { return WinMain(nullptr, nullptr, nullptr, 0); }
