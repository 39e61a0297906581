// The equipment submenu: a member; a kind (weapon, armour, accessory); the owned things of
// that kind the member can use. Equipping changes no gold, no list order and no other
// member; the accessories' worn marks follow the members after every change.
#include "core/key_rules.h"
#include "data/equipment_changes.h"
#include "scenes/town_scene.h"

namespace {

constexpr int kEquipWeapon = 0;
constexpr int kEquipArmor = 1;
constexpr int kEquipAccessory = 2;
constexpr int kBackSlot = 3;

}  // namespace

int CTownScene::EquipMember() const {
  const int slot = subCursor >= 0 && subCursor < 3 ? subCursor : 0;
  return static_cast<std::size_t>(slot) < memberOrder.size() ? memberOrder[static_cast<std::size_t>(slot)] : slot;
}

void CTownScene::UpdateEquipment(int*) {
  if (listOpen) {
    if (confirmPressed) {
      EquipEntry();
    } else {
      ScrollList();
    }
    return;
  }
  if (selectOpen) {
    if (!confirmPressed) {
      if (direction == DIR_UP) {
        Play(cursorSound);
        kindCursor = (kindCursor + 2) % 3;
      } else if (direction == DIR_DOWN) {
        Play(cursorSound);
        kindCursor = (kindCursor + 1) % 3;
      }
    }
    // Prepared before the confirm too, so a list never opens with another list's size.
    PrepareEquipList();
    if (!confirmPressed) return;
    if (listCount > 0) {
      Play(confirmSound);
      listOpen = 1;
      listScroll = listRow = 0;
    } else {
      Play(errorSound);
    }
    return;
  }
  if (confirmPressed) {
    if (subCursor < kBackSlot) {
      Play(confirmSound);
      kindCursor = 0;
      selectOpen = 1;
    } else {
      Play(backSound);
      BackEquipment();
    }
  } else if (direction == DIR_LEFT) {
    Play(cursorSound);
    subCursor = (subCursor + 3) % 4;
  } else if (direction == DIR_RIGHT) {
    Play(cursorSound);
    subCursor = (subCursor + 1) % 4;
  }
}

void CTownScene::PrepareEquipList() {
  const int member = EquipMember();
  switch (kindCursor) {
    case kEquipWeapon:
      listCount = static_cast<int>(OwnedWeapons(*party, member).size());
      break;
    case kEquipArmor:
      armorList = &party->ListArmorsFor(member);
      listCount = static_cast<int>(armorList->size());
      break;
    case kEquipAccessory:
    default:
      listCount = static_cast<int>(party->accessories.size()) + 1;  // the last entry takes it off
      break;
  }
}

void CTownScene::EquipEntry() {
  const int member = EquipMember();
  const std::size_t entry = static_cast<std::size_t>(listScroll + listRow);
  bool changed = false;
  if (kindCursor == kEquipWeapon || kindCursor == kEquipArmor) {
    const std::vector<InventoryEntry>& list = kindCursor == kEquipWeapon ? OwnedWeapons(*party, member) : party->wearableArmors;
    if (entry >= list.size() || list[entry].record == nullptr) return;
    changed = kindCursor == kEquipWeapon ? EquipWeapon(*party, member, list[entry].record)
                                         : EquipArmor(*party, member, list[entry].As<ArmorRecord>());
  } else if (entry < party->accessories.size()) {
    changed = WearAccessory(*party, member, entry);
  } else {
    changed = TakeOffAccessory(*party, member);  // the removal entry
  }
  Play(changed ? confirmSound : errorSound);
}

void CTownScene::BackEquipment() {
  if (listOpen) {
    listOpen = listScroll = listRow = 0;
  } else if (selectOpen) {
    selectOpen = 0;
  } else {
    submenuOpen = 0;
  }
}
