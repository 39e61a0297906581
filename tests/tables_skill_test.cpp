/*
 * Checks the skill table loader on Skill.csv files written into a scratch folder. Each line holds
 * an id, a name and a number, followed by 22-field step groups whose effect and sound ids are
 * resolved through tables the fixture installs. The tests cover a step's field order, lines with
 * too few fields, repeated ids, the line that ends loading, ids that do not resolve and a missing
 * file.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/skill_table.h"
#include "fixtures/tables/table_test_files.h"
#include "test_util.h"

namespace {

using tabletest::WriteGameFile;

// One step's 22 fields: effectA, effectB, then the numbers, with `sound` at position 11.
std::string Group(int effectA, int effectB, int sound, int powerFull = 0) {
  // After powerFull come powerLow 5, duration 6, delay 7, the five floats pointX to scaleY, and
  // the sound id. Then follow target 3, mark 1, firstFrame 2, frameCount 8, playSound 1,
  // fixedVariant -1, samePlace 0, randomPoint 1, magical 1 and alternate 0.
  return "," + std::to_string(effectA) + "," + std::to_string(effectB) + "," + std::to_string(powerFull) +
         ",5,6,7,1.5,-2.25,3.0,0.5,0.75," + std::to_string(sound) + ",3,1,2,8,1,-1,0,1,1,0";
}

class SkillTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effects[10] = EffectRecord{};
    effects[11] = EffectRecord{};
    sounds[20] = 555;
    // The loader resolves ids through these pointers, so they must be set before Load. Only effect
    // ids 10 and 11 and sound id 20 (as 555) resolve.
    g_SkillTable.effects = &effects;
    g_SkillTable.seTable = &sounds;
  }
  qmtest::ScopedWorkDir dir;
  EffectTable effects;
  SeTable sounds;
};

TEST_F(SkillTableTest, ReadsStepsByGroupPosition) {
  WriteGameFile("Data\\Battle\\Skill.csv", "1,斬撃,9" + Group(10, 11, 20, 40) + Group(11, 10, 20) + ",1,2,3,4,5\n");
  g_SkillTable.Load();
  SkillRecord* skill = g_SkillTable.Find(1);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->name, "斬撃");
  EXPECT_EQ(skill->value2, 9);
  ASSERT_EQ(skill->levels.size(), 2u);  // the five trailing fields are dropped
  const SkillLevel& s = skill->levels[0];
  EXPECT_EQ(s.effectA, &effects.at(10));
  EXPECT_EQ(s.effectB, &effects.at(11));
  EXPECT_EQ(s.powerFull, 40);
  EXPECT_EQ(s.powerLow, 5);
  EXPECT_EQ(s.duration, 6);
  EXPECT_EQ(s.delay, 7);
  EXPECT_FLOAT_EQ(s.pointX, 1.5f);
  EXPECT_FLOAT_EQ(s.pointY, -2.25f);
  EXPECT_FLOAT_EQ(s.speed, 3.0f);
  EXPECT_FLOAT_EQ(s.scaleX, 0.5f);
  EXPECT_FLOAT_EQ(s.scaleY, 0.75f);
  // Sound id 20 comes back as the 555 stored for it in the fixture's table.
  EXPECT_EQ(s.sound, 555);
  EXPECT_EQ(s.target, 3);
  EXPECT_EQ(s.mark, 1);
  EXPECT_EQ(s.firstFrame, 2);
  EXPECT_EQ(s.frameCount, 8);
  EXPECT_EQ(s.playSound, 1);
  EXPECT_EQ(s.fixedVariant, -1);
  EXPECT_EQ(s.samePlace, 0);
  EXPECT_EQ(s.randomPoint, 1);
  EXPECT_EQ(s.magical, 1);
  EXPECT_EQ(s.alternate, 0);
  // These four fields are not read from the file and keep their defaults.
  EXPECT_EQ(s.effect, nullptr);
  EXPECT_EQ(s.useB, 0);
  EXPECT_EQ(s.framesTotal, 0);
  EXPECT_EQ(skill->levels[1].effectA, &effects.at(11));
}

TEST_F(SkillTableTest, StopRulesShortGroupsAndDuplicates) {
  WriteGameFile("Data\\Battle\\Skill.csv",
                "1,一段," + std::string("0") + Group(10, 10, 20) + ",1,2,3,4,5\n"  // 3+22+5 fields
                "2,空,0,7\n"                                              // 4 fields: no steps
                "1,重複,0" + Group(11, 11, 20) + "\n"                      // same id: first stays
                "3,x,0\n"                                                 // 3 fields: the end
                "4,後,0" + Group(10, 10, 20) + "\n");
  g_SkillTable.Load();
  // Only ids 1 and 2 load: the repeated id 1 is dropped, and the three-field line stops reading,
  // so id 4 after it never loads.
  EXPECT_EQ(g_SkillTable.records.size(), 2u);
  ASSERT_NE(g_SkillTable.Find(1), nullptr);
  EXPECT_EQ(g_SkillTable.Find(1)->name, "一段");
  EXPECT_EQ(g_SkillTable.Find(1)->levels.size(), 1u);
  ASSERT_NE(g_SkillTable.Find(2), nullptr);
  EXPECT_TRUE(g_SkillTable.Find(2)->levels.empty());
  EXPECT_EQ(g_SkillTable.Find(4), nullptr);
}

TEST_F(SkillTableTest, MissingIdsLeaveEmptySlotsNotThePreviousOnes) {
  WriteGameFile("Data\\Battle\\Skill.csv", "1,a,0" + Group(10, 11, 20) + Group(98, 99, 97) + "\n2,b,0" + Group(96, 95, 94) + "\n");
  g_SkillTable.Load();
  const std::vector<SkillLevel>& first = g_SkillTable.Find(1)->levels;
  ASSERT_EQ(first.size(), 2u);
  // Effect ids 98 and 99 and sound id 97 are not in the fixture's tables, so they give null and -1
  // rather than the first step's values.
  EXPECT_EQ(first[1].effectA, nullptr);
  EXPECT_EQ(first[1].effectB, nullptr);
  EXPECT_EQ(first[1].sound, -1);
  const SkillLevel& other = g_SkillTable.Find(2)->levels.at(0);
  EXPECT_EQ(other.effectA, nullptr);
  EXPECT_EQ(other.sound, -1);
}

TEST_F(SkillTableTest, MissingFileGivesAnEmptyTable) {
  // A stale record shows that a load with no file empties the table.
  g_SkillTable.records[5] = SkillRecord{};
  g_SkillTable.Load();
  EXPECT_TRUE(g_SkillTable.records.empty());
  EXPECT_EQ(g_SkillTable.Find(5), nullptr);
}

}  // namespace
