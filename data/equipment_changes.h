// What a member wears and how it is changed, the same in the town and the dungeon menu:
// members 0, 1 and 2 fight with a weapon, gloves and a staff, chosen by their place in the
// party record; armour carries no worn mark, accessories do, and the marks and the analyse
// flag follow every accessory change.
#pragma once

#include <cstddef>
#include <vector>

#include "data/player_data.h"

// The weapon slot of member `member` (0 weapon, 1 glove, 2 staff) and its setter.
const InventoryRecord* WornWeapon(const PlayerData& party, int member);
void SetWornWeapon(PlayerData& party, int member, const InventoryRecord* record);
// The owned list member `member` takes its weapon slot from: weapons, gloves or staves.
const std::vector<InventoryEntry>& OwnedWeapons(const PlayerData& party, int member);

// Puts `record` into the member's weapon slot, or on as its armour; false, changing nothing,
// when the slot already holds a record of that id. An empty slot takes anything.
bool EquipWeapon(PlayerData& party, int member, const InventoryRecord* record);
bool EquipArmor(PlayerData& party, int member, const ArmorRecord* record);
// Puts the owned accessory at `entry` on the member; false when any member wears it.
bool WearAccessory(PlayerData& party, int member, std::size_t entry);
// Takes the member's accessory off, unless the party owns none of it (then only the analyse
// flag is cleared); false when the member wears none. The analyse flag is cleared even when
// another member of the formation wears an analysing accessory.
bool TakeOffAccessory(PlayerData& party, int member);

// The name shown for what a slot holds: "装備無し" when it is empty.
const char* SlotName(const InventoryRecord* record);
const char* SlotName(const AccessoryRecord* record);
