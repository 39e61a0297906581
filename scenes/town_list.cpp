// The six-row scrolling list of the equipment and shop screens: listScroll is the entry in
// the first row, listRow the highlighted row; both ends wrap round.
#include "core/key_rules.h"
#include "scenes/town_scene.h"

void CTownScene::ScrollList() {
  if (direction == DIR_UP) {
    Play(cursorSound);
    if (listRow > 0) {
      --listRow;
    } else if (listScroll > 0) {
      --listScroll;
    } else if (listCount < kTownListRows) {
      listRow = listCount > 0 ? listCount - 1 : 0;
    } else {
      listRow = kTownListRows - 1;
      listScroll = listCount - kTownListRows;
    }
  } else if (direction == DIR_DOWN) {
    Play(cursorSound);
    if (listScroll + listRow < listCount - 1) {
      if (listRow < kTownListRows - 1) {
        ++listRow;
      } else {
        ++listScroll;
      }
    } else {
      listRow = 0;
      listScroll = 0;
    }
  }
}
