// The item dialog: the party's items six rows at a time; a healing item is used on a member
// of the formation chosen next, an escape item after a yes takes the party to the town.
// Keys and skill keys cannot be used here. A used item leaves the list at once.
#include <algorithm>

#include "data/party_rules.h"
#include "dungeon/dungeon_scene.h"

namespace {

constexpr int kHealItem = 0;
constexpr int kEscapeItem = 1;

}  // namespace

bool CDungeonScene::ConfirmItems(int* sceneRequest) {
  std::vector<InventoryEntry>& items = party->items;
  if (!subDialogOpen) {
    if (items.empty()) {
      Play(errorSound);
      return true;
    }
    Play(confirmSound);
    subDialogOpen = 1;
    itemChosen = 0;
    listTop = listRow = 0;
    listCount = static_cast<int>(items.size());
    return true;
  }
  const std::size_t row = static_cast<std::size_t>(listTop + listRow);
  if (!itemChosen) {
    const ItemRecord* item = row < items.size() ? items[row].As<ItemRecord>() : nullptr;
    if (item == nullptr || (item->category != kHealItem && item->category != kEscapeItem)) {
      Play(errorSound);
      return true;
    }
    Play(confirmSound);
    chosenItem = *item;
    itemChosen = 1;
    memberCursor = 0;
    choice = 0;
    itemUsed = 0;
    return true;
  }
  if (chosenItem.category == kHealItem) {
    if (itemUsed) {
      menuRequest = 1;  // back to the list
      return true;
    }
    const int member = MemberAt(memberCursor);
    if (member < 0 || row >= items.size()) {
      Play(errorSound);
      return true;
    }
    Play(healSound);
    // A member at full HP stays there, and the item is used up all the same.
    Heal(party->members[member], chosenItem.recoveryRate);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(row));
    itemUsed = 1;
    listCount = static_cast<int>(items.size());
    return true;
  }
  if (choice != 0) {
    menuRequest = 1;  // "いいえ": back to the list
    return true;
  }
  if (row < items.size()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(row));
  subDialogOpen = 0;
  LeaveForTown(sceneRequest);
  return false;
}

void CDungeonScene::MoveItemsCursor() {
  const bool up = command == CURSOR_UP, down = command == CURSOR_DOWN;
  if (!up && !down) return;
  if (!itemChosen) {
    ScrollDialogList();
  } else if (chosenItem.category == kHealItem) {
    const int n = FormationSize();
    if (itemUsed || n < 1) return;
    Play(cursorSound);
    memberCursor = up ? (memberCursor - 1 + n) % n : (memberCursor + 1) % n;
  } else {
    Play(cursorSound);
    choice = choice == 0 ? 1 : 0;
  }
}

void CDungeonScene::BackItems() {
  if (!itemChosen) {
    subDialogOpen = 0;
    return;
  }
  if (itemUsed) {
    // The cursor stays on the list, which is one shorter now; an empty list closes.
    const int count = static_cast<int>(party->items.size());
    if (listTop + listRow > count - 1) {
      if (listTop > 0)
        --listTop;
      else
        --listRow;
    }
    if (count == 0) subDialogOpen = 0;
    listCount = count;
  }
  itemChosen = 0;
}
