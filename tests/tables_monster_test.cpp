/*
 * Tests the monster table. It loads a floor's Monster file into a random list and a special list,
 * resolves skills through a linked skill table, draws skills by weight, picks random monsters from
 * the shared generator, and releases sprites. The fixture's fake media records sprite paths,
 * filter screens and destroyed sprites, so loads can be checked without real pictures. Each test
 * sets requestedFloor before Load or Reload: floor 2 reads Monster2.csv. Reload also updates
 * loadedFloor and destroys the pictures of the floor it replaces.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/genrand.h"
#include "data/monster_table.h"
#include "fixtures/tables/table_test_files.h"
#include "test_util.h"

namespace {

using tabletest::FakeMedia;
using tabletest::WriteGameFile;

// Fields 0 to 26 of a monster line; `extra` adds the skill pairs.
std::string Monster(const std::string& name, int special, const std::string& extra = "") {
  // The result has 27 fields, 0 to 26. Field 11 is the picture name and field 17 is `special`.
  // Fields 18 to 23 are the six attribute rates, and 24 to 26 the three trailing values. Skill
  // pairs follow, so an extra of ",1,10" adds skill 1 with weight 10.
  return name + ",1,2,300,280,5,6,7,8,90,10," + name + ".png,200,300,1.5,0,0," + std::to_string(special) +
         ",1.0,1.2,0.8,1.5,0.5,2.0,3,4,5" + extra;
}

class MonsterTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skills.records[1] = SkillRecord{};
    skills.records[2] = SkillRecord{};
    table.skills = &skills;
    table.screenId = 9;
    table.requestedFloor = 2;
  }
  qmtest::ScopedWorkDir dir;
  FakeMedia media;
  CSkillTable skills;
  CMonsterTable table;
};

// Slime's extra gives skills 1, 2 and 77 with weights 10, 30 and 5. Guard has special 1, so it
// goes to the special list.
TEST_F(MonsterTableTest, ReadsColumnsAndSplitsRandomFromSpecial) {
  WriteGameFile("Data\\Battle\\Monster2.csv",
                Monster("slime", 0, ",1,10,2,30,77,5") + "\n" + Monster("guard", 1, ",2,1") + "\n");
  table.Load();
  ASSERT_EQ(table.randomMonsters.size(), 1u);
  ASSERT_EQ(table.specialMonsters.size(), 1u);
  const MonsterRecord& m = table.randomMonsters[0];
  EXPECT_EQ(m.name, "slime");
  EXPECT_EQ(m.value1, 1);
  EXPECT_EQ(m.value2, 2);
  EXPECT_EQ(m.value5, 5);
  EXPECT_EQ(m.value6, 6);
  EXPECT_EQ(m.maxHp, 300);
  EXPECT_EQ(m.hp, 280);
  EXPECT_EQ(m.physicalDefence, 7);
  EXPECT_EQ(m.magicDefence, 8);
  EXPECT_EQ(m.goldMax, 90);
  EXPECT_EQ(m.goldMin, 10);
  EXPECT_EQ(m.drawWidth, 200);
  EXPECT_EQ(m.drawHeight, 300);
  EXPECT_EQ(m.width, 64);
  EXPECT_EQ(m.height, 32);
  EXPECT_FLOAT_EQ(m.scale, 1.5f);
  EXPECT_FLOAT_EQ(m.attributeRates[1], 1.2f);
  EXPECT_FLOAT_EQ(m.attributeRates[5], 2.0f);
  EXPECT_EQ(m.expPerHit, 3);
  EXPECT_EQ(m.accessoryAttackBonus, 4);
  EXPECT_EQ(m.accessoryDefenceBonus, 5);
  EXPECT_EQ(media.spritePaths.at(m.sprite), "Material\\Graphic\\Monster\\slime.png");
  // Unknown skill 77 stays as a null beside its weight.
  ASSERT_EQ(m.skills.size(), 3u);
  EXPECT_EQ(m.skills[0], &skills.records.at(1));
  EXPECT_EQ(m.skills[2], nullptr);
  EXPECT_EQ(m.skillWeights, (std::vector<int>{10, 30, 5}));
  // The two loaded monsters give two filter calls, each with the table's screenId of 9.
  EXPECT_EQ(media.filterScreens, (std::vector<int>{9, 9}));
  MonsterRecord copy;
  // PickSpecial takes an index into the special list, whose single entry is guard. Indexes 1 and
  // -1 fall outside it and return false.
  EXPECT_TRUE(table.PickSpecial(0, &copy));
  EXPECT_EQ(copy.name, "guard");
  EXPECT_FALSE(table.PickSpecial(1, &copy));
  EXPECT_FALSE(table.PickSpecial(-1, &copy));
  EXPECT_EQ(table.GetRecord(0), &table.randomMonsters[0]);
  // Index 1 is past the single random record.
  EXPECT_EQ(table.GetRecord(1), nullptr);
}

// The second line has only 20 fields. It is kept, takes fields 20 to 26 from the record before it,
// and gets no skills. The third line has 19 fields, which stops the reading, so the fourth line is
// never read.
TEST_F(MonsterTableTest, ShortLinesEndTheTableOrInheritFromTheLineBefore) {
  const std::string full = Monster("a", 0, ",1,5");
  const std::string twenty = "b,0,0,50,50,0,0,1,1,5,1,b.png,100,100,1,0,0,0,0.5,0.25";
  WriteGameFile("Data\\Battle\\Monster2.csv",
                full + "\n" + twenty + "\n" + "c,0,0,1,1,0,0,0,0,0,0,c.png,1,1,1,0,0,0,1\n" + full + "\n");
  table.Load();
  ASSERT_EQ(table.randomMonsters.size(), 2u);  // the 19-field line ended the reading
  const MonsterRecord& b = table.randomMonsters[1];
  EXPECT_EQ(b.maxHp, 50);
  EXPECT_FLOAT_EQ(b.attributeRates[0], 0.5f);
  EXPECT_FLOAT_EQ(b.attributeRates[1], 0.25f);
  EXPECT_FLOAT_EQ(b.attributeRates[2], 0.8f);  // fields 20 on come from the line before
  EXPECT_EQ(b.expPerHit, 3);
  EXPECT_EQ(b.accessoryDefenceBonus, 5);
  EXPECT_TRUE(b.skills.empty());
  EXPECT_TRUE(b.skillWeights.empty());
}

// Drawing uses only the first min(skills, weights) entries, and a negative weight adds 0 to the
// total. Here that is 2 entries and a total of 3, so every draw lands on index 0. For example,
// 4000000000 modulo 3 is 1, which is below index 0's weight of 3.
TEST_F(MonsterTableTest, SkillDrawUsesPairedNonNegativeWeights) {
  MonsterRecord m;
  m.skills = {nullptr, nullptr, nullptr};
  m.skillWeights = {3, -5};  // one skill more than weights; a negative weight counts 0
  EXPECT_EQ(m.DrawableSkillCount(), 2u);
  EXPECT_EQ(m.SkillWeightTotal(), 3u);
  for (uint32_t draw : {0u, 1u, 2u, 3u, 4000000000u}) EXPECT_EQ(m.ChooseSkill(draw), 0) << draw;
  // With weights 1, 0 and 2 the total is 3. Draw 0 falls in index 0's share; draws 1 and 2 fall in
  // index 2's share; draw 3 wraps to 0.
  m.skillWeights = {1, 0, 2};
  EXPECT_EQ(m.ChooseSkill(0), 0);
  EXPECT_EQ(m.ChooseSkill(1), 2);
  EXPECT_EQ(m.ChooseSkill(2), 2);
  EXPECT_EQ(m.ChooseSkill(3), 0);
  // A zero total, or no skills at all, gives -1.
  m.skillWeights = {0, -1, 0};
  EXPECT_EQ(m.ChooseSkill(7), -1);
  m.skills.clear();
  EXPECT_EQ(m.ChooseSkill(7), -1);
}

// With the last pick set to a's picture, a first draw of a (0) is replaced by a second draw. The
// second draw is kept even if it is a again. Reseeding with the same value replays GenrandInt32()
// % 2 to predict both draws.
TEST_F(MonsterTableTest, PickRandomDrawsOnceMoreOnTheLastPicture) {
  WriteGameFile("Data\\Battle\\Monster2.csv", Monster("a", 0) + "\n" + Monster("b", 0) + "\n");
  table.Load();
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    InitGenrand(seed);
    const uint32_t first = GenrandInt32() % 2, second = GenrandInt32() % 2;
    InitGenrand(seed);
    table.lastPickSprite = table.randomMonsters[0].sprite;
    MonsterRecord out;
    ASSERT_TRUE(table.PickRandom(&out));
    const uint32_t expected = first == 0 ? second : first;
    EXPECT_EQ(out.name, expected == 0 ? "a" : "b") << seed;
    // The pick records its sprite, ready for the next call's comparison.
    EXPECT_EQ(table.lastPickSprite, out.sprite);
  }
}

// With one monster, a redraw cannot avoid the same picture, so every pick returns that record.
// With no file the list is empty, PickRandom fails, and the out record is left untouched.
TEST_F(MonsterTableTest, PickRandomWithOneOrNoMonster) {
  WriteGameFile("Data\\Battle\\Monster2.csv", Monster("only", 0) + "\n");
  table.Load();
  MonsterRecord out;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(table.PickRandom(&out));
    EXPECT_EQ(out.name, "only");
  }
  table.requestedFloor = 3;  // no such file
  table.Load();
  out.name = "kept";
  EXPECT_FALSE(table.PickRandom(&out));
  EXPECT_EQ(out.name, "kept");
}

// Going from floor 0 to floor 2 destroys both of floor 0's pictures, random first and then
// special. ReleaseSprites then destroys floor 2's two pictures, and a second call finds none left,
// for four destroyed in all.
TEST_F(MonsterTableTest, ReplacingAFloorDestroysEveryPictureOfTheOldOne) {
  WriteGameFile("Data\\Battle\\Monster0.csv", Monster("t", 0) + "\n" + Monster("ts", 1) + "\n");
  WriteGameFile("Data\\Battle\\Monster2.csv", Monster("a", 0) + "\n" + Monster("s", 1) + "\n");
  table.requestedFloor = 0;
  table.Reload();
  EXPECT_EQ(table.loadedFloor, 0);
  const int tutorialSprites[2] = {table.randomMonsters[0].sprite, table.specialMonsters[0].sprite};
  table.requestedFloor = 2;
  table.Reload();
  EXPECT_EQ(table.loadedFloor, 2);
  EXPECT_EQ(media.destroyedSprites, (std::vector<int>{tutorialSprites[0], tutorialSprites[1]}));
  table.ReleaseSprites();
  table.ReleaseSprites();  // nothing is destroyed twice
  EXPECT_EQ(media.destroyedSprites.size(), 4u);
  EXPECT_EQ(table.randomMonsters.size(), 1u);  // the records stay
}

}  // namespace
