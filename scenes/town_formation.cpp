// The formation submenu: members are placed one by one in the order of their new places;
// done, redo and back buttons below the three rows.
#include "core/key_rules.h"
#include "data/player_data.h"
#include "scenes/town_scene.h"

namespace {

constexpr int kFormationRows = 6;  // three members, then done, redo and back
constexpr int kDoneRow = 3;
constexpr int kRedoRow = 4;
constexpr int kBackRow = 5;

// Moves the cursor by `step` rows until it stands on an unplaced member or a button.
int SkipPlaced(int cursor, int step, const std::vector<int>& memberOrder) {
  for (int i = 0; i < kFormationRows; ++i) {
    cursor = (cursor + step) % kFormationRows;
    if (cursor >= kDoneRow || memberOrder[static_cast<std::size_t>(cursor)] != -1) break;
  }
  return cursor;
}

}  // namespace

void CTownScene::UpdateFormation(int*) {
  if (confirmPressed) {
    if (subCursor < kDoneRow) {
      int& member = memberOrder[static_cast<std::size_t>(subCursor)];
      if (member != -1) {
        Play(confirmSound);
        newFormation.push_back(member);
        member = -1;
        subCursor = SkipPlaced(subCursor, 1, memberOrder);
      }
    } else if (subCursor == kDoneRow) {
      if (newFormation.empty()) {
        Play(errorSound);
      } else {
        Play(confirmSound);
        party->formation = newFormation;
        submenuOpen = 0;
        newFormation.clear();
        subCursor = 0;
      }
    } else if (subCursor == kRedoRow) {
      Play(confirmSound);
      newFormation.clear();
      RebuildMemberOrder();
    } else if (subCursor == kBackRow) {
      Play(backSound);
      submenuOpen = 0;
      newFormation.clear();
      subCursor = 0;
    }
  }
  if (direction == DIR_UP) {
    Play(cursorSound);
    subCursor = SkipPlaced(subCursor, kFormationRows - 1, memberOrder);
  } else if (direction == DIR_DOWN) {
    Play(cursorSound);
    subCursor = SkipPlaced(subCursor, 1, memberOrder);
  }
}

void CTownScene::BackFormation() {
  submenuOpen = 0;
  newFormation.clear();
  subCursor = 0;
}
