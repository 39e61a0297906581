#include "data/item_db.h"

#include <algorithm>
#include <string>

#include "core/parse_int.h"
#include "data/sort_orders.h"
#include "data/crypt_text_file.h"
#include "data/table_fields.h"

CItemDb g_ItemDb;

namespace {

using Fields = std::vector<std::string>;

int Int(const Fields& f, size_t i) { return qm::ParseInt(f[i]); }

// An id the skill table lacks gives no skill, never the previous line's.
SkillRecord* Skill(CSkillTable* table, const std::string& text) {
  return table == nullptr ? nullptr : table->Find(qm::ParseInt(text));
}

int Sound(const SeTable* table, const std::string& text) {
  int sound = -1;
  if (table != nullptr) FindSeSound(*table, qm::ParseInt(text), &sound);
  return sound;
}

// Reads every line of one file that holds at least `needed` fields into a record.
template <class Record, class Fill>
void LoadTable(const char* path, size_t needed, std::vector<Record>& table, Fill fill) {
  table.clear();
  CCryptTextFile file;
  file.Load(path);
  Fields* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    if (fields->size() < needed) continue;  // a short line adds nothing
    Record record;
    fill(*fields, record);
    table.push_back(record);
  }
  file.Close();
}

template <class Record, class Less>
void ListShop(const std::vector<Record>& table, std::vector<Record>& shop, Less less) {
  shop.clear();
  for (const Record& record : table)
    if (record.listed != 0) shop.push_back(record);
  std::sort(shop.begin(), shop.end(), less);
}

template <class Record>
const Record* AtPosition(const std::vector<Record>& table, int index, const Record** out) {
  const Record* record =
      index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
  if (out != nullptr) *out = record;
  return record;
}

template <class Record>
const Record* FirstWithId(const std::vector<Record>& table, int id) {
  for (const Record& record : table)
    if (record.id == id) return &record;
  return nullptr;
}

}  // namespace

void CItemDb::LoadAll() {
  CSkillTable* skills = skillTable;
  const SeTable* sounds = seTable;
  LoadTable("Data\\Battle\\Weapon.csv", 10, weapons, [&](const Fields& f, WeaponRecord& r) {
    r.id = Int(f, 0);
    r.name = f[1];
    r.attack = Int(f, 2);
    r.keysPerBlow = Int(f, 3);
    r.level = Int(f, 4);
    r.skill = Skill(skills, f[5]);
    r.sound = Sound(sounds, f[6]);
    r.description = qm::WithFirstLineBreak(f[7]);
    r.listed = Int(f, 8);
    r.sortKey = Int(f, 9);
  });
  ListShop(weapons, shopWeapons, WeaponPriceLess);
  LoadTable("Data\\Battle\\Glove.csv", 9, gloves, [&](const Fields& f, GloveRecord& r) {
    r.id = Int(f, 0);
    r.name = f[1];
    r.attack = Int(f, 2);
    r.level = Int(f, 3);
    r.skill = Skill(skills, f[4]);
    r.tripleSkill = Skill(skills, f[5]);
    r.description = qm::WithFirstLineBreak(f[6]);
    r.listed = Int(f, 7);
    r.sortKey = Int(f, 8);
  });
  ListShop(gloves, shopGloves, GlovePriceLess);
  LoadTable("Data\\Battle\\Staff.csv", 13, staves, [&](const Fields& f, StaffRecord& r) {
    r.id = Int(f, 0);
    r.name = f[1];
    r.magic = Int(f, 2);
    r.unused3 = Int(f, 3);
    r.level = Int(f, 4);
    for (size_t k = 0; k < 4; ++k) r.spellSkills[k] = Skill(skills, f[5 + k]);
    r.sound = Sound(sounds, f[9]);
    r.description = qm::WithFirstLineBreak(f[10]);
    r.listed = Int(f, 11);
    r.sortKey = Int(f, 12);
  });
  ListShop(staves, shopStaves, StaffPriceLess);
  LoadTable("Data\\Battle\\Armor.csv", 10, armors, [&](const Fields& f, ArmorRecord& r) {
    r.id = Int(f, 0);
    r.wearer = Int(f, 1);
    r.name = f[2];
    r.defence = Int(f, 3);
    r.magicDefence = Int(f, 4);
    r.level = Int(f, 5);
    r.skill = Skill(skills, f[6]);
    r.description = qm::WithFirstLineBreak(f[7]);
    r.listed = Int(f, 8);
    r.sortKey = Int(f, 9);
  });
  ListShop(armors, shopArmors, ArmorSortLess);
  LoadTable("Data\\Battle\\Accessories.csv", 11, accessories, [&](const Fields& f, AccessoryRecord& r) {
    r.id = Int(f, 0);
    r.kind = Int(f, 1);
    r.name = f[2];
    for (size_t k = 0; k < 4; ++k) r.values[k] = Int(f, 3 + k);
    r.targetShift = Int(f, 7);
    r.dashBonus = Int(f, 8);
    r.analyse = Int(f, 9);
    r.description = qm::WithFirstLineBreak(f[10]);
  });
  LoadTable("Data\\Battle\\Item.csv", 11, items, [&](const Fields& f, ItemRecord& r) {
    r.id = Int(f, 0);
    r.category = Int(f, 1);
    r.name = f[2];
    r.recoveryRate = Int(f, 3);
    r.value4 = Int(f, 4);
    r.skillKeySlot = Int(f, 5);
    r.sortFirst = Int(f, 6);
    r.sortSecond = Int(f, 7);
    r.description = qm::WithFirstLineBreak(f[8]);
    r.listed = Int(f, 9);
    r.sortKey = Int(f, 10);
  });
  ListShop(items, shopItems, ItemSortLess);
}

const WeaponRecord* CItemDb::GetWeapon(int index, const WeaponRecord** out) const { return AtPosition(weapons, index, out); }
const GloveRecord* CItemDb::GetGlove(int index, const GloveRecord** out) const { return AtPosition(gloves, index, out); }
const StaffRecord* CItemDb::GetStaff(int index, const StaffRecord** out) const { return AtPosition(staves, index, out); }
const ArmorRecord* CItemDb::GetArmor(int index, const ArmorRecord** out) const { return AtPosition(armors, index, out); }

const WeaponRecord* CItemDb::FindWeaponById(int id) const { return FirstWithId(weapons, id); }
const GloveRecord* CItemDb::FindGloveById(int id) const { return FirstWithId(gloves, id); }
const StaffRecord* CItemDb::FindStaffById(int id) const { return FirstWithId(staves, id); }
const ArmorRecord* CItemDb::FindArmorById(int id) const { return FirstWithId(armors, id); }

const AccessoryRecord* CItemDb::FindAccessory(int id, const AccessoryRecord** out) const {
  const AccessoryRecord* record = FirstWithId(accessories, id);
  if (record != nullptr && out != nullptr) *out = record;
  return record;
}

const ItemRecord* CItemDb::FindItem(int id, const ItemRecord** out) const {
  const ItemRecord* record = FirstWithId(items, id);
  if (record != nullptr && out != nullptr) *out = record;
  return record;
}
