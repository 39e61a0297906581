// The dungeon area submenu: the unlocked areas, the deepest first, then back. Choosing one
// asks for the dungeon on that floor.
#include "core/key_rules.h"
#include "core/scene_id.h"
#include "scenes/town_scene.h"

void CTownScene::UpdateArea(int* requestedFloor) {
  const int deepest = DeepestArea();
  if (direction == DIR_UP) {
    Play(cursorSound);
    areaCursor = (areaCursor + deepest) % (deepest + 1);
  } else if (direction == DIR_DOWN) {
    Play(cursorSound);
    areaCursor = (areaCursor + 1) % (deepest + 1);
  }
  if (!confirmPressed) return;
  if (areaCursor == deepest) {
    Play(backSound);
    submenuOpen = 0;
    return;
  }
  Play(confirmSound);
  g_Scene = SCENE_DUNGEON;
  if (requestedFloor) *requestedFloor = deepest - areaCursor;
}
