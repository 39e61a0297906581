// The back-to-title dialog.
#include "core/key_rules.h"
#include "core/scene_id.h"
#include "platform/win32/win32.h"
#include "scenes/town_scene.h"

void CTownScene::UpdateBackToTitle(int*) {
  if (direction == DIR_UP || direction == DIR_DOWN) {
    Play(cursorSound);
    yesNoCursor = (yesNoCursor + 1) % 2;
  }
  if (!confirmPressed) return;
  // Either answer plays its sound and waits 200 ms; then yes switches g_Scene to the title, and no
  // closes the dialog.
  if (yesNoCursor == 0) {
    Play(confirmSound);
    Sleep(200);
    g_Scene = SCENE_TITLE;
  } else {
    Play(backSound);
    Sleep(200);
    submenuOpen = 0;
  }
}
