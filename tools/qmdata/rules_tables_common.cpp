/*
 * Helpers shared by the table rules. SourcePattern turns a game path into the pattern the source
 * tree is keyed by. ColumnRange and SafeFileName return per-file checks that capture their column
 * and bounds by value and append one Problem per offending line. ColumnValues gathers one column
 * into a set. SkillSteps cuts a Skill.csv line into its repeated step groups so the rules can read
 * each step by name.
 */
#include "tools/qmdata/rules_tables_common.h"

#include <string_view>

namespace qmdata::tables {

std::string SourcePattern(const char* gameFile) {
  std::string_view file = gameFile;
  if (file.starts_with("Data\\")) file.remove_prefix(5);
  std::string pattern;
  for (size_t i = 0; i < file.size(); ++i) {
    // Each "%d" becomes '*' and the extra ++i skips the 'd', so one pattern matches every numbered
    // file, e.g. each floor's monster table; other printf specifiers pass through unchanged.
    if (file.substr(i, 2) == "%d") {
      pattern += '*';
      ++i;
    } else {
      pattern += file[i] == '\\' ? '/' : file[i];
    }
  }
  return pattern;
}

FileCheck ColumnRange(const ColumnAt& column, long min, long max) {
  const size_t at = column.position;
  const std::string what = column.name;
  return [=](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines) {
      // Lines too short to have the column are skipped here rather than reported.
      if (at >= line.fields.size()) continue;
      // Int uses strtol, so text with no leading digits reads as 0 and is then range-checked as 0.
      const long v = Int(line.fields[at]);
      if (v < min || v > max)
        out.push_back({file.relPath, line.lineNo,
                       what + " (column " + std::to_string(at) + ") is " + std::to_string(v) + ", outside " +
                           std::to_string(min) + ".." + std::to_string(max)});
    }
  };
}

FileCheck SafeFileName(size_t column) {
  return [column](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines) {
      if (column >= line.fields.size()) continue;
      const std::string& name = line.fields[column];
      // Rejects an empty name, a name starting with either slash, and a drive prefix such as "C:"
      // (second character a colon).
      bool bad = name.empty() || name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':');
      size_t start = 0;
      // Walks the name one segment at a time between separators; start <= size lets the last
      // segment (even an empty one after a trailing slash) be checked, and start = end + 1 ends
      // the loop once end reaches the size. "a/../b" fails on its second segment.
      while (!bad && start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        bad = name.compare(start, end - start, "..") == 0;
        start = end + 1;
      }
      if (bad) out.push_back({file.relPath, line.lineNo, "file name '" + name + "' reaches outside its folder"});
    }
  };
}

std::set<long> ColumnValues(const SourceFile& file, size_t column) {
  std::set<long> values;
  for (const SourceLine& line : file.lines)
    if (column < line.fields.size()) values.insert(Int(line.fields[column]));
  return values;
}

std::vector<SkillStep> SkillSteps(const SourceLine& line) {
  const size_t size = kSkillTable.group.size();
  std::vector<SkillStep> steps;
  // Steps begin right after the fixed columns and are read whole; a trailing partial group is
  // ignored, since the loop needs at + size fields.
  for (size_t at = kSkillTable.columns.size(); at + size <= line.fields.size(); at += size) {
    auto g = [&](const ColumnAt& column) { return Int(line.fields[at + column.position]); };
    steps.push_back({g(kSkillTable.GroupNamed("effectA")), g(kSkillTable.GroupNamed("effectB")),
                     g(kSkillTable.GroupNamed("powerFull")), g(kSkillTable.GroupNamed("duration")),
                     g(kSkillTable.GroupNamed("sound")), g(kSkillTable.GroupNamed("target")),
                     g(kSkillTable.GroupNamed("frameCount"))});
  }
  return steps;
}

}  // namespace qmdata::tables
