// Building blocks shared by the rules of the battle tables. Every column a rule checks is
// found through its table's schema in data/, the one the game's loader reads it with.
#pragma once

#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data/item_schema.h"
#include "data/monster_schema.h"
#include "data/se_effect_schema.h"
#include "data/skill_schema.h"
#include "tools/qmdata/rule_sets.h"

namespace qmdata::tables {

inline long Int(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

inline long Field(const SourceLine& line, size_t column) {
  return column < line.fields.size() ? Int(line.fields[column]) : 0;
}

// The source path of a table file, from the game's: "Data\Battle\Monster%d.csv" gives
// "Battle/Monster*.csv".
std::string SourcePattern(const char* gameFile);

// The positions of the columns written as `text`.
template <class Record>
std::vector<size_t> Positions(std::span<const Column<Record>> columns, ColumnText text) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < columns.size(); ++i)
    if (TextOf(columns[i].kind) == text) positions.push_back(i);
  return positions;
}

// The positions of the columns of that kind.
template <class Record>
std::vector<size_t> KindPositions(std::span<const Column<Record>> columns, ColumnKind kind) {
  std::vector<size_t> positions;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].kind == kind) positions.push_back(i);
  return positions;
}

// The column, where present, lies within min..max.
FileCheck ColumnRange(const ColumnAt& column, long min, long max);
// Column `column` names a file inside its folder: not empty, not absolute, no "..".
FileCheck SafeFileName(size_t column);
// The values of column `column` over the file's lines.
std::set<long> ColumnValues(const SourceFile& file, size_t column);

// Skill.csv: the fields of one step that the rules look at.
struct SkillStep {
  long effectA, effectB, powerFull, duration, sound, target, frameCount;
};
// The line's whole steps.
std::vector<SkillStep> SkillSteps(const SourceLine& line);

}  // namespace qmdata::tables
