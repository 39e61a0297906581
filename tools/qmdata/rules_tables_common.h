// Building blocks shared by the rules of the battle tables.
#pragma once

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tools/qmdata/rules.h"

namespace qmdata::tables {

inline long Int(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

inline long Field(const SourceLine& line, size_t column) {
  return column < line.fields.size() ? Int(line.fields[column]) : 0;
}

// Column `column`, where present, lies within min..max.
FileCheck ColumnRange(size_t column, long min, long max, const std::string& what);
// Column `column` names a file inside its folder: not empty, not absolute, no "..".
FileCheck SafeFileName(size_t column);
// The values of column `column` over the file's lines.
std::set<long> ColumnValues(const SourceFile& file, size_t column);

// Skill.csv: one step's fields, by position within the step's group of 22.
struct SkillStep {
  long effectA, effectB, powerFull, duration, sound, target, frameCount;
};
inline constexpr size_t kSkillGroup = 22;
std::vector<SkillStep> SkillSteps(const SourceLine& line);

}  // namespace qmdata::tables
