// The dungeon menu: six entries down the left, and the dialog that a confirm opens inside
// it (formation, status, equipment, items, the way back to the title). Each dialog takes
// the confirms, the cursor keys and F or Esc while it is open; the status and the title's
// question are here, the others in files of their own.
#include "core/scene_id.h"
#include "core/scroll_list.h"
#include "dungeon/dungeon_scene.h"

int CDungeonScene::FormationSize() const { return static_cast<int>(party->formation.size()); }

int CDungeonScene::MemberAt(int place) const {
  if (place < 0 || place >= FormationSize()) return -1;
  const int member = party->formation[static_cast<std::size_t>(place)];
  return member >= 0 && member <= 2 ? member : -1;
}

bool CDungeonScene::ConfirmMenu(int* sceneRequest) {
  switch (entry) {
    case MENU_FORMATION: ConfirmFormation(); break;
    case MENU_STATUS: ConfirmStatus(); break;
    case MENU_EQUIPMENT: ConfirmEquipment(); break;
    case MENU_ITEMS: return ConfirmItems(sceneRequest);
    case MENU_TITLE: return ConfirmTitle(sceneRequest);
    case MENU_BACK: menuRequest = 1; break;  // closed by the back step of this frame
    default: break;
  }
  return true;
}

void CDungeonScene::MoveDialogCursor() {
  const int n = FormationSize();
  switch (entry) {
    case MENU_FORMATION: MoveFormationCursor(); break;
    case MENU_STATUS:
      if (n < 1) break;
      if (command == CURSOR_LEFT) {
        Play(cursorSound);
        memberCursor = (memberCursor - 1 + n) % n;
      } else if (command == CURSOR_RIGHT) {
        Play(cursorSound);
        memberCursor = (memberCursor + 1) % n;
      }
      break;
    case MENU_EQUIPMENT: MoveEquipmentCursor(); break;
    case MENU_ITEMS: MoveItemsCursor(); break;
    case MENU_TITLE:
      if (command == CURSOR_UP || command == CURSOR_DOWN) {
        Play(cursorSound);
        choice = (choice + 1) % 2;
      }
      break;
    default: break;
  }
}

// The six-row list of the equipment and item dialogs.
void CDungeonScene::ScrollDialogList() {
  if (command == CURSOR_UP) {
    Play(cursorSound);
    ScrollListUp(listTop, listRow, listCount);
  } else if (command == CURSOR_DOWN) {
    Play(cursorSound);
    ScrollListDown(listTop, listRow, listCount);
  }
}

void CDungeonScene::BackDialog() {
  Play(backSound);
  switch (entry) {
    case MENU_FORMATION:
      subDialogOpen = 0;
      ResetFormationDialog();
      break;
    case MENU_EQUIPMENT: BackEquipment(); break;
    case MENU_ITEMS: BackItems(); break;
    default: subDialogOpen = 0; break;
  }
}

void CDungeonScene::ConfirmStatus() {
  if (subDialogOpen) {
    Play(backSound);
    subDialogOpen = 0;
    return;
  }
  // Nobody to show: a party always keeps one member, but a page never reads past its list.
  if (FormationSize() < 1) {
    Play(errorSound);
    return;
  }
  Play(confirmSound);
  subDialogOpen = 1;
  memberCursor = 0;
}

bool CDungeonScene::ConfirmTitle(int* sceneRequest) {
  if (!subDialogOpen) {
    Play(confirmSound);
    subDialogOpen = 1;
    choice = 1;  // "いいえ" first
    return true;
  }
  subDialogOpen = 0;
  if (choice != 0) {
    Play(backSound);
    return true;
  }
  Play(confirmSound);
  if (sceneRequest) *sceneRequest = SCENE_TITLE;
  return false;
}
