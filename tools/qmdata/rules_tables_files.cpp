// The rules of each battle table on its own: field counts, number columns, ranges, ids.
#include <cstdint>

#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

void Add(const char* file, const char* what, FileCheck check) { FileRules().push_back({file, what, std::move(check)}); }

// Skill.csv: only whole steps, numbers where numbers belong, and steps the battle can run.
void CheckSkillLine(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    const size_t n = line.fields.size();
    if (n < 3 + kSkillGroup || (n - 3) % kSkillGroup != 0) {
      out.push_back({file.relPath, line.lineNo,
                     std::to_string(n) + " fields: a skill is id, name, an int and whole steps of 22 fields"});
      continue;
    }
    for (size_t i = 3; i < n; ++i) {
      const size_t g = (i - 3) % kSkillGroup;
      const bool isFloat = g >= 6 && g <= 10;
      const std::string& f = line.fields[i];
      char* end = nullptr;
      if (isFloat) std::strtod(f.c_str(), &end);
      else std::strtol(f.c_str(), &end, 10);
      if (f.empty() || *end != '\0')
        out.push_back({file.relPath, line.lineNo, "column " + std::to_string(i) + " is not a number"});
    }
    for (const SkillStep& s : SkillSteps(line)) {
      if (s.frameCount < 1) out.push_back({file.relPath, line.lineNo, "a step's frameCount is below 1"});
      if (s.duration < 1) out.push_back({file.relPath, line.lineNo, "a step's duration is below 1"});
      if (s.target < 0) out.push_back({file.relPath, line.lineNo, "a step's target is negative"});
    }
  }
}

// Monster%d.csv: full lines, whole skill pairs, a living monster and a skill it can draw.
void CheckMonsterLine(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    const size_t n = line.fields.size();
    if (n < 29 || (n - 27) % 2 != 0) {
      out.push_back({file.relPath, line.lineNo,
                     std::to_string(n) + " fields: a monster is 27 fields and whole (skill, weight) pairs"});
      continue;
    }
    if (Field(line, 3) < 1 || Field(line, 4) < 1)
      out.push_back({file.relPath, line.lineNo, "maxHp and hp must be at least 1"});
    if (Field(line, 10) < 0 || Field(line, 9) < Field(line, 10))
      out.push_back({file.relPath, line.lineNo, "gold must satisfy 0 <= goldMin <= goldMax"});
    if (Field(line, 12) < 1 || Field(line, 13) < 1)
      out.push_back({file.relPath, line.lineNo, "the drawn size must be at least 1 x 1"});
    for (size_t k = 27; k < n; ++k) {
      char* end = nullptr;
      std::strtol(line.fields[k].c_str(), &end, 10);
      if (line.fields[k].empty() || *end != '\0')
        out.push_back({file.relPath, line.lineNo, "column " + std::to_string(k) + " is not an integer"});
    }
    int64_t total = 0;
    for (size_t k = 28; k < n; k += 2) {
      if (Field(line, k) < 0) out.push_back({file.relPath, line.lineNo, "a skill weight is negative"});
      total += Field(line, k);
    }
    if (total <= 0) out.push_back({file.relPath, line.lineNo, "the skill weights add up to no more than 0"});
  }
}

// Item.csv: keys and skill keys are never sold; a skill key names one of the four keys.
void CheckItemLine(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    const long category = Field(line, 1);
    if ((category == 2 || category == 3) && Field(line, 9) != 0)
      out.push_back({file.relPath, line.lineNo, "keys and skill keys must not be listed in the shop"});
    if (category == 3 && (Field(line, 5) < 0 || Field(line, 5) > 3))
      out.push_back({file.relPath, line.lineNo, "a skill key's slot must be 0..3"});
    if (category == 0 && (Field(line, 3) < 1 || Field(line, 3) > 100))
      out.push_back({file.relPath, line.lineNo, "a healing item's recovery rate must be 1..100"});
  }
}

// Accessories.csv: the analyse mark goes with kind 3, which the battle tests.
void CheckAccessoryLine(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines)
    if (Field(line, 9) > 0 && Field(line, 1) != 3)
      out.push_back({file.relPath, line.lineNo, "an accessory with analyse above 0 must be of kind 3"});
}

}  // namespace

QMDATA_RULES(tables_files) {
  Add("Battle/SE.csv", "two fields", ExactFields(2));
  Add("Battle/SE.csv", "integer id", IntegerColumns({0}));
  Add("Battle/SE.csv", "unique id", UniqueColumn(0));
  Add("Battle/SE.csv", "safe file name", SafeFileName(1));

  Add("Battle/Effect.csv", "seven fields", ExactFields(7));
  Add("Battle/Effect.csv", "integer columns", IntegerColumns({0, 2, 3, 4, 5, 6}));
  Add("Battle/Effect.csv", "unique id", UniqueColumn(0));
  Add("Battle/Effect.csv", "safe file name", SafeFileName(1));
  Add("Battle/Effect.csv", "kind", ColumnRange(2, 0, 2, "kind"));
  Add("Battle/Effect.csv", "columns", ColumnRange(3, 1, 64, "columns"));
  Add("Battle/Effect.csv", "rows", ColumnRange(4, 1, 64, "rows"));
  Add("Battle/Effect.csv", "drawn width", ColumnRange(5, 1, 100000, "drawWidth"));
  Add("Battle/Effect.csv", "drawn height", ColumnRange(6, 1, 100000, "drawHeight"));

  Add("Battle/Skill.csv", "no blank lines", NoBlankLines());
  Add("Battle/Skill.csv", "whole steps of numbers", CheckSkillLine);
  Add("Battle/Skill.csv", "integer id", IntegerColumns({0, 2}));
  Add("Battle/Skill.csv", "unique id", UniqueColumn(0));

  struct Table {
    const char* file;
    size_t fields;
    std::vector<size_t> ints;
  };
  const Table tables[] = {
      {"Battle/Weapon.csv", 10, {0, 2, 3, 4, 5, 6, 8, 9}},
      {"Battle/Glove.csv", 9, {0, 2, 3, 4, 5, 7, 8}},
      {"Battle/Staff.csv", 13, {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
      {"Battle/Armor.csv", 10, {0, 1, 3, 4, 5, 6, 8, 9}},
      {"Battle/Accessories.csv", 11, {0, 1, 3, 4, 5, 6, 7, 8, 9}},
      {"Battle/Item.csv", 11, {0, 1, 3, 4, 5, 6, 7, 9, 10}},
  };
  for (const Table& t : tables) {
    Add(t.file, "field count", ExactFields(t.fields));
    Add(t.file, "integer columns", IntegerColumns(t.ints));
  }
  for (const char* file : {"Battle/Weapon.csv", "Battle/Glove.csv", "Battle/Staff.csv", "Battle/Armor.csv"})
    Add(file, "id equals position", IdEqualsPosition(0));
  for (const char* file : {"Battle/Accessories.csv", "Battle/Item.csv"}) Add(file, "unique id", UniqueColumn(0));
  Add("Battle/Weapon.csv", "keys per blow", ColumnRange(3, 1, 100, "keysPerBlow"));
  Add("Battle/Armor.csv", "wearer", ColumnRange(1, 0, 3, "wearer"));
  Add("Battle/Item.csv", "category", ColumnRange(1, 0, 3, "category"));
  Add("Battle/Item.csv", "keys, skill keys and heals", CheckItemLine);
  Add("Battle/Accessories.csv", "analyse goes with kind 3", CheckAccessoryLine);

  Add("Battle/Monster*.csv", "no blank lines", NoBlankLines());
  Add("Battle/Monster*.csv", "full lines, skills it can draw", CheckMonsterLine);
  Add("Battle/Monster*.csv", "integer columns", IntegerColumns({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 17, 24, 25, 26}));
  Add("Battle/Monster*.csv", "number columns", NumberColumns({14, 15, 16, 18, 19, 20, 21, 22, 23}));
  Add("Battle/Monster*.csv", "safe file name", SafeFileName(11));
}
