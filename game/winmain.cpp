// The game program's entry.
#include "game/game_main.h"
#include "platform/win32/win_main_entry.h"

// Exits with 1 if StartGame fails; otherwise calls RunLoopTurn until it returns false.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (StartGame(instance, commandLine) != 0) return 1;
  while (RunLoopTurn()) {
  }
  return 0;
}
