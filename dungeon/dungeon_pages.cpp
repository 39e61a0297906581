// The pages over the walking view, run every battle-free frame: a confirm first, then the
// page that a push raised opens, then F or Esc goes back. A box opened with its key tells
// of the key first and of the find on the next confirm.
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

// A message page's confirm: the key-used message gives way to the opened one, any other
// closes the page.
void ConfirmMessage(int& message, int keyUsed, int opened, int& page) {
  if (message == keyUsed) {
    message = opened;
    return;
  }
  message = 0;
  page = PAGE_NONE;
}

}  // namespace

void CDungeonScene::ExecuteMenuCommand(int* /*sceneRequest*/, CDungeon* /*dungeon*/, int* /*dungeonHidden*/) {
  if (confirmPressed == 1) {
    if (page == PAGE_TREASURE) ConfirmMessage(treasureMessage, TREASURE_KEY_USED, TREASURE_OPENED, page);
    else if (page == PAGE_DOOR) ConfirmMessage(doorMessage, DOOR_KEY_USED, DOOR_OPENED, page);
  }
  confirmPressed = 0;

  if (page == PAGE_NONE) {
    if (treasureMessage != 0) {
      E3DPlaySound(keySound, 0, 16384);
      page = PAGE_TREASURE;
      subDialogOpen = 0;
    } else if (doorMessage != 0) {
      E3DPlaySound(keySound, 0, 16384);
      page = PAGE_DOOR;
      subDialogOpen = 0;
    }
  }

  if (menuRequest == 1) {
    if (page == PAGE_TREASURE) ConfirmMessage(treasureMessage, TREASURE_KEY_USED, TREASURE_OPENED, page);
    else if (page == PAGE_DOOR) ConfirmMessage(doorMessage, DOOR_KEY_USED, DOOR_OPENED, page);
  }
}
