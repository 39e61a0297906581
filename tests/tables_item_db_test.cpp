/*
 * Tests the item database's loading of the weapon, glove, staff, armour, accessory and item tables
 * from files written into a work folder scoped to each test. The fixture links the database to a
 * skill table holding only record 3 and a sound table holding only id 4 (mapped to 444), so a line
 * naming 3 or 4 resolves and any other id comes out null or -1. One LoadAll call reads every table
 * and builds the shop lists in their sort orders. The lookups are then checked on hits, on misses,
 * and on what they do to their out pointer.
 */
#include <gtest/gtest.h>

#include "data/item_db.h"
#include "fixtures/tables/table_test_files.h"
#include "test_util.h"

namespace {

using tabletest::WriteGameFile;

// The database holds pointers to the skill and sound tables, which are owned here. They are
// declared before db, so they are destroyed after it.
class ItemDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skills.records[3] = SkillRecord{};
    sounds[4] = 444;
    db.skillTable = &skills;
    db.seTable = &sounds;
  }
  qmtest::ScopedWorkDir dir;
  CSkillTable skills;
  SeTable sounds;
  CItemDb db;
};

// Columns are id, name, attack, keysPerBlow, level, skill, sound, description, listed flag and
// sort key. The nine-field line is dropped, leaving three weapons.
TEST_F(ItemDbTest, WeaponsShortLinesShopOrderAndFirstLineBreakOnly) {
  WriteGameFile("Data\\Battle\\Weapon.csv",
                "0,銅の剣,5,2,1,3,4,一行目\\n二行目\\n三行目,1,100\n"
                "1,短い,5,2,1,3,4,nine fields,1\n"   // nine fields: no weapon
                "1,鉄の剣,9,3,2,77,76,説明,1,50\n"    // unknown skill and sound
                "2,秘剣,20,1,5,3,4,説明,0,999\n");
  db.LoadAll();
  ASSERT_EQ(db.weapons.size(), 3u);
  const WeaponRecord& w = db.weapons[0];
  EXPECT_EQ(w.name, "銅の剣");
  EXPECT_EQ(w.attack, 5);
  EXPECT_EQ(w.keysPerBlow, 2);
  EXPECT_EQ(w.level, 1);
  EXPECT_EQ(w.skill, &skills.records.at(3));
  EXPECT_EQ(w.sound, 444);
  // Only the first escaped \n becomes a real line break. The second stays as a backslash and an n,
  // so three written lines read back as two.
  EXPECT_EQ(w.description, "一行目\n二行目\\n三行目");
  // The next line's unknown ids give no skill and no sound, not the previous line's.
  EXPECT_EQ(db.weapons[1].skill, nullptr);
  EXPECT_EQ(db.weapons[1].sound, -1);
  // Only lines whose listed flag is 1 enter the shop, sorted by sort key ascending: 50 before 100.
  // The last line has 0 there and stays out.
  ASSERT_EQ(db.shopWeapons.size(), 2u);
  EXPECT_EQ(db.shopWeapons[0].sortKey, 50);
  EXPECT_EQ(db.shopWeapons[1].sortKey, 100);
  EXPECT_EQ(db.GetWeapon(2)->name, "秘剣");
  // The out pointer starts non-null, so the test shows that a miss writes null through it.
  const WeaponRecord* out = &w;
  EXPECT_EQ(db.GetWeapon(3, &out), nullptr);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(db.GetWeapon(-1), nullptr);
  // FindWeaponById goes by the first field, so id 1 is the record built from the fourth written
  // line, now at index 1.
  EXPECT_EQ(db.FindWeaponById(1), &db.weapons[1]);
  EXPECT_EQ(db.FindWeaponById(9), nullptr);
}

TEST_F(ItemDbTest, EveryTableReadsItsColumns) {
  WriteGameFile("Data\\Battle\\Glove.csv", "0,皮の手袋,4,1,3,99,説明,1,80\n");
  // After magic, the 42 and level come four spell skills (3, 99, 3, 3), then the sound 4. The
  // second spell, 99, is unknown and comes out null.
  WriteGameFile("Data\\Battle\\Staff.csv", "0,樫の杖,6,42,2,3,99,3,3,4,説明,1,90\n");
  WriteGameFile("Data\\Battle\\Armor.csv",
                "0,2,ローブ,1,4,1,3,説明,1,300\n"
                "1,1,胴着,3,1,1,3,説明,1,500\n"
                "2,3,外套,2,2,1,3,説明,1,100\n"
                "3,1,道着,5,1,2,3,説明,1,200\n");
  WriteGameFile("Data\\Battle\\Accessories.csv",
                "1,3,解析の眼鏡,0,0,0,0,0,0,1,敵を見抜く\n"
                "2,0,力の指輪,1,2,3,4,5,6,0,説明\n"
                "1,1,重複,0,0,0,0,0,0,0,後の行\n");
  WriteGameFile("Data\\Battle\\Item.csv",
                "1,0,薬草,30,0,0,1,1,説明,1,20\n"
                "2,2,鍵,0,0,0,3,1,説明,0,0\n"
                "3,0,霊薬,100,0,0,1,3,説明,1,500\n"
                "4,1,帰還の羽,0,0,0,2,1,説明,1,10\n"
                "5,3,技の鍵,0,0,2,4,3,説明,0,0\n");
  db.LoadAll();
  ASSERT_EQ(db.gloves.size(), 1u);
  EXPECT_EQ(db.gloves[0].attack, 4);
  EXPECT_EQ(db.gloves[0].level, 1);
  EXPECT_EQ(db.gloves[0].skill, &skills.records.at(3));
  EXPECT_EQ(db.gloves[0].tripleSkill, nullptr);
  EXPECT_EQ(db.gloves[0].sortKey, 80);
  ASSERT_EQ(db.staves.size(), 1u);
  const StaffRecord& staff = db.staves[0];
  EXPECT_EQ(staff.magic, 6);
  EXPECT_EQ(staff.unused3, 42);
  EXPECT_EQ(staff.level, 2);
  EXPECT_EQ(staff.spellSkills[0], &skills.records.at(3));
  EXPECT_EQ(staff.spellSkills[1], nullptr);
  EXPECT_EQ(staff.spellSkills[2], &skills.records.at(3));
  EXPECT_EQ(staff.spellSkills[3], &skills.records.at(3));
  EXPECT_EQ(staff.sound, 444);
  // Armour: by wearer, then price, whatever the prices.
  ASSERT_EQ(db.shopArmors.size(), 4u);
  EXPECT_EQ(db.shopArmors[0].name, "道着");
  EXPECT_EQ(db.shopArmors[1].name, "胴着");
  EXPECT_EQ(db.shopArmors[2].name, "ローブ");
  EXPECT_EQ(db.shopArmors[3].name, "外套");
  EXPECT_EQ(db.armors[0].defence, 1);
  EXPECT_EQ(db.armors[0].magicDefence, 4);
  EXPECT_EQ(db.armors[3].defence, 5);
  EXPECT_EQ(db.armors[3].level, 2);
  // Accessories: columns, first of a repeated id, never in a shop list.
  ASSERT_EQ(db.accessories.size(), 3u);
  const AccessoryRecord& ring = db.accessories[1];
  EXPECT_EQ(ring.kind, 0);
  EXPECT_EQ(ring.values[0], 1);
  EXPECT_EQ(ring.values[1], 2);
  EXPECT_EQ(ring.values[2], 3);
  EXPECT_EQ(ring.values[3], 4);
  EXPECT_EQ(ring.targetShift, 5);
  EXPECT_EQ(ring.dashBonus, 6);
  EXPECT_EQ(ring.analyse, 0);
  const AccessoryRecord* acc = nullptr;
  // The repeated id 1 line is still stored as the third record. Lookup by id returns the first
  // line with that id.
  EXPECT_EQ(db.FindAccessory(1, &acc), &db.accessories[0]);
  EXPECT_EQ(acc->analyse, 1);
  const AccessoryRecord* untouched = &ring;
  // Unlike GetWeapon, a missed FindAccessory leaves the out pointer as it was instead of writing
  // null.
  EXPECT_EQ(db.FindAccessory(7, &untouched), nullptr);
  EXPECT_EQ(untouched, &ring);
  // Items: category then price in the shop; unlisted keys stay out.
  ASSERT_EQ(db.shopItems.size(), 3u);
  EXPECT_EQ(db.shopItems[0].name, "薬草");
  EXPECT_EQ(db.shopItems[1].name, "霊薬");
  EXPECT_EQ(db.shopItems[2].name, "帰還の羽");
  const ItemRecord* item = nullptr;
  // Id 5 is the fifth line, stored at index 4.
  EXPECT_EQ(db.FindItem(5, &item), &db.items[4]);
  EXPECT_EQ(item->skillKeySlot, 2);
  EXPECT_EQ(item->sortFirst, 4);
  EXPECT_EQ(item->sortSecond, 3);
  EXPECT_EQ(db.items[0].recoveryRate, 30);
  const ItemRecord* keep = item;
  EXPECT_EQ(db.FindItem(42, &keep), nullptr);
  EXPECT_EQ(keep, item);
  EXPECT_EQ(db.FindItem(42), nullptr);
}

// Records already held are cleared even when no table file exists, so LoadAll replaces the tables
// rather than adding to them.
TEST_F(ItemDbTest, MissingFilesLeaveEmptyTables) {
  db.weapons.resize(2);
  db.shopItems.resize(2);
  db.LoadAll();
  EXPECT_TRUE(db.weapons.empty());
  EXPECT_TRUE(db.shopItems.empty());
  EXPECT_TRUE(db.accessories.empty());
  EXPECT_EQ(db.GetArmor(0), nullptr);
}

}  // namespace
