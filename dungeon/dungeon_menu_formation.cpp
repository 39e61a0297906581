// The formation dialog: the members are picked one by one in the order of their new places;
// below the n slots stand done, redo and back. The cursor passes over picked slots, and
// done takes only a formation in which every slot is picked.
#include <algorithm>

#include "dungeon/dungeon_scene.h"

int CDungeonScene::FormationPlaceAfter(int step) const {
  const int n = FormationSize();
  const int places = n + 3;  // the slots, then done, redo and back
  int place = memberCursor;
  do {
    place = ((place + step) % places + places) % places;
  } while (place < n && picked[place]);
  return place;
}

void CDungeonScene::ResetFormationDialog() {
  newOrder.clear();
  memberCursor = 0;
  std::fill(std::begin(picked), std::end(picked), 0);
}

void CDungeonScene::MoveFormationCursor() {
  if (command == CURSOR_DOWN) {
    Play(cursorSound);
    memberCursor = FormationPlaceAfter(1);
  } else if (command == CURSOR_UP) {
    Play(cursorSound);
    memberCursor = FormationPlaceAfter(-1);
  }
}

void CDungeonScene::ConfirmFormation() {
  const int n = FormationSize();
  if (!subDialogOpen) {
    if (n < 2) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    subDialogOpen = 1;  // the cursor stays where the last dialog left it
    return;
  }
  if (memberCursor < n) {
    if (picked[memberCursor]) return;
    Play(confirmSound);
    newOrder.push_back(party->formation[static_cast<std::size_t>(memberCursor)]);
    picked[memberCursor] = 1;
    memberCursor = FormationPlaceAfter(1);
  } else if (memberCursor == n) {  // done
    if (static_cast<int>(newOrder.size()) != n) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    party->formation = newOrder;
    // The membership marks stay by member: every member of the formation is marked.
    std::fill(std::begin(party->memberFlags), std::end(party->memberFlags), 0);
    for (int member : newOrder)
      if (member >= 0 && member < 3) party->memberFlags[member] = 1;
    subDialogOpen = 0;
    ResetFormationDialog();
  } else if (memberCursor == n + 1) {  // redo
    Play(confirmSound);
    newOrder.clear();
    std::fill(std::begin(picked), std::end(picked), 0);
  } else {  // back
    Play(backSound);
    subDialogOpen = 0;
    ResetFormationDialog();
  }
}
