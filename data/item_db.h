// Every piece of equipment and every item, read once at start-up from the six item
// tables, with the shop's sorted copies of the listed records. The full tables never
// change after loading, so pointers to their records stay valid for the whole run.
#pragma once

#include <vector>

#include "data/item_records.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"

class CItemDb {
 public:
  // Loads Weapon, Glove, Staff, Armor, Accessories and Item.csv, in that order.
  void LoadAll();

  // The record at that position of the full table, or null; also stored in *out if given.
  const WeaponRecord* GetWeapon(int index, const WeaponRecord** out = nullptr) const;
  const GloveRecord* GetGlove(int index, const GloveRecord** out = nullptr) const;
  const StaffRecord* GetStaff(int index, const StaffRecord** out = nullptr) const;
  const ArmorRecord* GetArmor(int index, const ArmorRecord** out = nullptr) const;
  // The first record of the full table whose id matches, or null (for buying from the
  // shop lists, whose entries are copies of full-table records).
  const WeaponRecord* FindWeaponById(int id) const;
  const GloveRecord* FindGloveById(int id) const;
  const StaffRecord* FindStaffById(int id) const;
  const ArmorRecord* FindArmorById(int id) const;
  // The first record whose id matches, stored in *out; null and *out untouched when none.
  const AccessoryRecord* FindAccessory(int id, const AccessoryRecord** out) const;
  const ItemRecord* FindItem(int id, const ItemRecord** out = nullptr) const;

  CSkillTable* skillTable = nullptr;
  SeTable* seTable = nullptr;
  std::vector<WeaponRecord> weapons;
  std::vector<GloveRecord> gloves;
  std::vector<StaffRecord> staves;
  std::vector<ArmorRecord> armors;
  std::vector<AccessoryRecord> accessories;
  std::vector<ItemRecord> items;
  std::vector<WeaponRecord> shopWeapons;
  std::vector<GloveRecord> shopGloves;
  std::vector<StaffRecord> shopStaves;
  std::vector<ArmorRecord> shopArmors;
  std::vector<ItemRecord> shopItems;
};

extern CItemDb g_ItemDb;
