// The six-row scrolling list of the equipment and shop screens: listScroll is the entry in
// the first row, listRow the highlighted row; both ends wrap round.
#include "core/key_rules.h"
#include "core/scroll_list.h"
#include "scenes/town_scene.h"

void CTownScene::ScrollList() {
  if (direction == DIR_UP) {
    Play(cursorSound);
    ScrollListUp(listScroll, listRow, listCount);
  } else if (direction == DIR_DOWN) {
    Play(cursorSound);
    ScrollListDown(listScroll, listRow, listCount);
  }
}
