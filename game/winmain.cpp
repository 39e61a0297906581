// The game program's entry.
#include "game/game_main.h"
#include "platform/win32/win_main_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  StartGame(instance, commandLine);
  while (RunLoopTurn()) {
  }
  return 0;
}
