// A small item table for the fuzz targets that load a party: three records of each kind, the
// items skill keys whose slots run from -1 past 3, one accessory with the analyse flag.
#pragma once

#include "data/item_db.h"

namespace qmfuzz {

inline void FillSmallItemDb(CItemDb& d) {
  for (int i = 0; i < 3; ++i) {
    WeaponRecord w;
    w.id = i;
    d.weapons.push_back(w);
    GloveRecord g;
    g.id = i;
    d.gloves.push_back(g);
    StaffRecord s;
    s.id = i;
    d.staves.push_back(s);
    ArmorRecord a;
    a.id = i;
    d.armors.push_back(a);
    ItemRecord item;
    item.id = i + 1;
    item.category = 3;
    item.skillKeySlot = i * 3 - 1;
    d.items.push_back(item);
    AccessoryRecord accessory;
    accessory.id = i + 1;
    accessory.analyse = i;
    d.accessories.push_back(accessory);
  }
}

}  // namespace qmfuzz
