// The equipment submenu: a member; a kind (weapon, armour, accessory); the owned things of
// that kind the member can use. Equipping changes no gold, no list order and no other
// member; the accessories' worn marks follow the members after every change.
#include "core/key_rules.h"
#include "data/accessory_marks.h"
#include "scenes/town_item_kinds.h"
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
      listCount = static_cast<int>((party->*TownItemKind(member).owned).size());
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
  CharacterRecord& wearer = party->members[member];
  const std::size_t entry = static_cast<std::size_t>(listScroll + listRow);

  if (kindCursor == kEquipWeapon || kindCursor == kEquipArmor) {
    const std::vector<InventoryEntry>& list =
        kindCursor == kEquipWeapon ? party->*TownItemKind(member).owned : party->wearableArmors;
    if (entry >= list.size() || list[entry].record == nullptr) return;
    const InventoryRecord* chosen = list[entry].record;
    const InventoryRecord* worn = kindCursor == kEquipWeapon ? WornWeapon(*party, member) : wearer.armor;
    if (worn != nullptr && worn->id == chosen->id) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    if (kindCursor == kEquipWeapon) {
      SetWornWeapon(*party, member, chosen);
    } else {
      wearer.armor = static_cast<const ArmorRecord*>(chosen);
    }
    return;
  }

  if (entry < party->accessories.size()) {
    AccessoryEntry& chosen = party->accessories[entry];
    if (chosen.equipped || chosen.record == nullptr) {
      Play(errorSound);
      return;
    }
    Play(confirmSound);
    wearer.accessory = chosen.record;
    chosen.equipped = 1;
    MarkWornAccessories(*party);
    UpdateAccessoryFlag(*party);
    return;
  }

  // The removal entry.
  if (wearer.accessory == nullptr) {
    Play(errorSound);
    return;
  }
  Play(confirmSound);
  bool owned = false;
  for (const AccessoryEntry& e : party->accessories) owned = owned || (e.record && e.record->id == wearer.accessory->id);
  if (owned) wearer.accessory = nullptr;
  party->accessoryFlag = 0;
  MarkWornAccessories(*party);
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
