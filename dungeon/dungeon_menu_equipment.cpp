// The equipment dialog, three levels deep: a member of the formation (or back); a category
// (weapon, armour, accessory); the owned things of that category the member can use, the
// accessories ending in a row that takes the worn one off. The list stays open after a
// change; the encounter bonus follows every accessory put on or taken off.
#include "data/equipment_changes.h"
#include "dungeon/dungeon_scene.h"

namespace {

constexpr int kCategoryWeapon = 0;
constexpr int kCategoryArmor = 1;

}  // namespace

void CDungeonScene::ConfirmEquipment() {
  if (!subDialogOpen) {
    Play(confirmSound);
    subDialogOpen = 1;
    equipMemberChosen = 0;
    memberCursor = 0;
    equipListOpen = 0;
    equipCategory = 0;
    listTop = 0;
    return;
  }
  if (!equipMemberChosen) {
    if (memberCursor >= FormationSize()) {
      menuRequest = 1;  // back: the back step of this frame closes the dialog
      return;
    }
    Play(confirmSound);
    equipCategory = 0;
    equipMemberChosen = 1;
    return;
  }
  if (!equipListOpen) {
    if (listCount < 1) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    equipListOpen = 1;
    listTop = listRow = 0;
    return;
  }
  EquipListRow();
}

void CDungeonScene::EquipListRow() {
  const int member = MemberAt(memberCursor);
  const std::size_t row = static_cast<std::size_t>(listTop + listRow);
  bool changed = false;
  if (member >= 0 && equipCategory == kCategoryWeapon) {
    const std::vector<InventoryEntry>& owned = OwnedWeapons(*party, member);
    changed = row < owned.size() && EquipWeapon(*party, member, owned[row].record);
  } else if (member >= 0 && equipCategory == kCategoryArmor) {
    changed = armorList && row < armorList->size() && EquipArmor(*party, member, (*armorList)[row].As<ArmorRecord>());
  } else if (member >= 0) {
    changed = row < party->accessories.size() ? WearAccessory(*party, member, row) : TakeOffAccessory(*party, member);
    if (changed) ComputeDashBonus();
  }
  Play(changed ? confirmSound : errorSound);
}

void CDungeonScene::MoveEquipmentCursor() {
  const int n = FormationSize();
  if (!equipMemberChosen) {
    // The members in formation order, then back.
    if (command == CURSOR_LEFT) {
      Play(cursorSound);
      memberCursor = (memberCursor - 1 + n + 1) % (n + 1);
    } else if (command == CURSOR_RIGHT) {
      Play(cursorSound);
      memberCursor = (memberCursor + 1) % (n + 1);
    }
    return;
  }
  if (!equipListOpen) {
    if (command == CURSOR_UP) {
      Play(cursorSound);
      equipCategory = (equipCategory + 2) % 3;
    } else if (command == CURSOR_DOWN) {
      Play(cursorSound);
      equipCategory = (equipCategory + 1) % 3;
    }
    PrepareEquipList();
    return;
  }
  ScrollDialogList();
}

// The size of the highlighted category's list for the chosen member, every frame of the
// category level, so that the list opens with its own size.
void CDungeonScene::PrepareEquipList() {
  const int member = MemberAt(memberCursor);
  if (member < 0) {
    listCount = 0;
  } else if (equipCategory == kCategoryWeapon) {
    listCount = static_cast<int>(OwnedWeapons(*party, member).size());
  } else if (equipCategory == kCategoryArmor) {
    armorList = &party->ListArmorsFor(member);
    listCount = static_cast<int>(armorList->size());
  } else {
    listCount = static_cast<int>(party->accessories.size()) + 1;  // the last row takes it off
  }
}

void CDungeonScene::BackEquipment() {
  if (equipListOpen) {
    equipListOpen = 0;
    listTop = listRow = 0;
  } else if (equipMemberChosen) {
    equipMemberChosen = 0;
  } else {
    subDialogOpen = 0;
  }
}
