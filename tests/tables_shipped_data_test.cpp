#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"
#include "game/load_tables.h"
#include "fixtures/tables/table_test_files.h"

namespace {

// Loads the built Data\ the way the game start-up does, from the program's folder.
class ShippedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::filesystem::current_path(QM_BIN_DIR);
    LoadGameTables(3);
  }
  void TearDown() override {
    g_MonsterTable.ReleaseSprites();
    ReleaseEffectTable();
    ReleaseSeTable();
    std::filesystem::current_path(previous);
  }
  static void ExpectSteps(const SkillRecord* skill) {
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->levels.empty());
    for (const SkillLevel& step : skill->levels) {
      EXPECT_NE(step.effectA, nullptr) << skill->name;
      EXPECT_NE(step.effectB, nullptr) << skill->name;
      EXPECT_NE(step.sound, -1) << skill->name;
      EXPECT_GE(step.frameCount, 1);
    }
  }
  tabletest::FakeMedia media;
  std::filesystem::path previous;
};

TEST_F(ShippedTables, LoadWithTheExpectedCountsAndEveryReference) {
  EXPECT_EQ(g_EffectTable.size(), 25u);
  EXPECT_EQ(g_SeTable.size(), 23u);
  EXPECT_EQ(g_SkillTable.records.size(), 64u);
  EXPECT_EQ(g_ItemDb.weapons.size(), 5u);
  EXPECT_EQ(g_ItemDb.gloves.size(), 5u);
  EXPECT_EQ(g_ItemDb.staves.size(), 5u);
  EXPECT_EQ(g_ItemDb.armors.size(), 13u);
  EXPECT_EQ(g_ItemDb.accessories.size(), 8u);
  EXPECT_EQ(g_ItemDb.items.size(), 14u);
  EXPECT_EQ(g_ItemDb.shopWeapons.size(), 5u);
  EXPECT_EQ(g_ItemDb.shopArmors.size(), 13u);
  EXPECT_EQ(g_ItemDb.shopItems.size(), 4u);
  for (const auto& [id, skill] : g_SkillTable.records) ExpectSteps(&skill);
  for (size_t i = 0; i < g_ItemDb.weapons.size(); ++i) {
    const WeaponRecord& w = g_ItemDb.weapons[i];
    EXPECT_EQ(w.id, static_cast<int>(i));
    EXPECT_GE(w.keysPerBlow, 1);
    EXPECT_NE(w.skill, nullptr);
    EXPECT_NE(w.sound, -1);
  }
  for (const GloveRecord& g : g_ItemDb.gloves) {
    EXPECT_NE(g.skill, nullptr);
    EXPECT_NE(g.tripleSkill, nullptr);
  }
  for (const StaffRecord& s : g_ItemDb.staves)
    for (SkillRecord* spell : s.spellSkills) EXPECT_NE(spell, nullptr);
  for (const ArmorRecord& a : g_ItemDb.armors) EXPECT_NE(a.skill, nullptr);
  // Every description breaks into two lines.
  for (const WeaponRecord& w : g_ItemDb.weapons) EXPECT_NE(w.description.find('\n'), std::string::npos);
  // The four skill keys, one per slot, and none of the keys is sold.
  std::set<int> slots;
  for (const ItemRecord& item : g_ItemDb.items)
    if (item.category == 3) slots.insert(item.skillKeySlot);
  EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3}));
  for (const ItemRecord& item : g_ItemDb.shopItems) EXPECT_LT(item.category, 2);
  // The analyse accessory and the dash one.
  bool analyse = false, dash = false;
  for (const AccessoryRecord& a : g_ItemDb.accessories) {
    analyse = analyse || (a.kind == 3 && a.analyse > 0);
    dash = dash || a.dashBonus > 0;
  }
  EXPECT_TRUE(analyse);
  EXPECT_TRUE(dash);
  // Every picture and sound comes from its folder.
  for (const auto& [id, path] : media.spritePaths) EXPECT_EQ(path.rfind("Material\\Graphic\\Effect\\", 0), 0u) << path;
  for (const auto& [id, path] : media.soundPaths) EXPECT_EQ(path.rfind("Material\\SE\\Battle\\", 0), 0u) << path;
}

TEST_F(ShippedTables, EveryFloorHasItsMonsters) {
  const size_t randoms[5] = {2, 6, 6, 6, 6};
  const size_t specials[5] = {0, 2, 2, 2, 1};
  int previousHp = 0;
  for (int floor = 0; floor <= 4; ++floor) {
    g_MonsterTable.requestedFloor = floor;
    g_MonsterTable.Reload();
    EXPECT_EQ(g_MonsterTable.randomMonsters.size(), randoms[floor]) << floor;
    EXPECT_EQ(g_MonsterTable.specialMonsters.size(), specials[floor]) << floor;
    int lowest = 1 << 30;
    for (const std::vector<MonsterRecord>* list : {&g_MonsterTable.randomMonsters, &g_MonsterTable.specialMonsters}) {
      for (const MonsterRecord& m : *list) {
        EXPECT_GT(m.maxHp, 0);
        EXPECT_GT(m.SkillWeightTotal(), 0u) << m.name;
        EXPECT_EQ(m.skills.size(), m.skillWeights.size());
        for (SkillRecord* skill : m.skills) ExpectSteps(skill);
        EXPECT_EQ(media.spritePaths.at(m.sprite).rfind("Material\\Graphic\\Monster\\", 0), 0u);
      }
    }
    for (const MonsterRecord& m : g_MonsterTable.randomMonsters) lowest = std::min(lowest, m.maxHp);
    // Each floor's weakest random monster has more HP than the floor before's strongest.
    if (floor >= 2) {
      EXPECT_GT(lowest, previousHp) << floor;
    }
    previousHp = 0;
    for (const MonsterRecord& m : g_MonsterTable.randomMonsters) previousHp = std::max(previousHp, m.maxHp);
  }
  // The last boss is floor 4's special, drawn from enemy19.png.
  EXPECT_EQ(media.spritePaths.at(g_MonsterTable.specialMonsters.at(0).sprite), "Material\\Graphic\\Monster\\enemy19.png");
}

// On the deeper floors every random monster must give way to the fencer's sword at the
// level a player enters the floor with, holding the sword the floor before paid for (the
// level plan in the Monster files): a monster that shrugs off the blade there leaves a
// slow typist's party to be worn down. Each blow is (attack + sword) x the blade rate -
// the physical defence, the fencer's attack 9 at level 1 grown by 10% a night at the inn.
TEST_F(ShippedTables, TheFencerCutsEveryRandomMonsterOfTheDeepFloors) {
  struct Case {
    int floor, level, sword;
  };
  const Case cases[] = {{3, 10, 1}, {4, 15, 3}};
  for (const Case& c : cases) {
    int attack = 9;
    for (int level = 1; level < c.level; ++level) attack = static_cast<int>(std::floor(attack * 1.10 + 0.5));
    const int cutting = attack + g_ItemDb.weapons.at(c.sword).attack;
    g_MonsterTable.requestedFloor = c.floor;
    g_MonsterTable.Reload();
    for (const MonsterRecord& m : g_MonsterTable.randomMonsters) {
      const int blow = static_cast<int>(static_cast<float>(cutting) * m.attributeRates[0]) - m.physicalDefence;
      EXPECT_GT(blow, 0) << m.name << " on floor " << c.floor << ": " << cutting << " against defence " << m.physicalDefence;
    }
  }
}

}  // namespace
