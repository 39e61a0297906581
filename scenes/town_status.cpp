// The status submenu: one member at a time, in the order of memberOrder.
#include "core/key_rules.h"
#include "scenes/town_scene.h"

void CTownScene::UpdateStatus(int*) {
  if (confirmPressed) {
    Play(backSound);
    submenuOpen = 0;
  }
  if (direction == DIR_LEFT) {
    Play(cursorSound);
    subCursor = (subCursor + 2) % 3;
  } else if (direction == DIR_RIGHT) {
    Play(cursorSound);
    subCursor = (subCursor + 1) % 3;
  }
}
