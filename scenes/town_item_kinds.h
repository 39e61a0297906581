// The five kinds of things the town's shop sells and the equipment screen lists: swords,
// gloves, staves, armour and items, each with its shop list, the party's owned list, its
// price order and the info line of its DATA panel. Members 0, 1 and 2 fight with the
// first three kinds, one each, chosen by their place in the party record.
#pragma once

#include <cstddef>
#include <vector>

#include "data/equipment_changes.h"
#include "data/player_data.h"

class CItemDb;

enum TownItemKind { KIND_SWORD = 0, KIND_GLOVE = 1, KIND_STAFF = 2, KIND_ARMOR = 3, KIND_ITEM = 4 };

struct TownItemKindRow {
  std::vector<InventoryEntry> PlayerData::*owned;
  bool (PlayerData::*owns)(int id) const;
  int (*shopCount)(const CItemDb& db);
  const InventoryRecord& (*shopEntry)(const CItemDb& db, int index);
  // The full-table record with that id (never a shop copy), or null.
  const InventoryRecord* (*fullRecord)(const CItemDb& db, int id);
  // The owned list's order after a purchase, dearest first for equipment.
  bool (*order)(const InventoryEntry& a, const InventoryEntry& b);
  // The DATA panel's info line into `buffer`; false when the record has none.
  bool (*info)(const InventoryRecord& record, char* buffer, std::size_t size);
};

const TownItemKindRow& TownItemKind(int kind);

