#include "tools/qmdata/rules_tables_common.h"

namespace qmdata::tables {

FileCheck ColumnRange(size_t column, long min, long max, const std::string& what) {
  return [=](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines) {
      if (column >= line.fields.size()) continue;
      const long v = Int(line.fields[column]);
      if (v < min || v > max)
        out.push_back({file.relPath, line.lineNo,
                       what + " (column " + std::to_string(column) + ") is " + std::to_string(v) + ", outside " +
                           std::to_string(min) + ".." + std::to_string(max)});
    }
  };
}

FileCheck SafeFileName(size_t column) {
  return [column](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines) {
      if (column >= line.fields.size()) continue;
      const std::string& name = line.fields[column];
      bool bad = name.empty() || name[0] == '\\' || name[0] == '/' || (name.size() > 1 && name[1] == ':');
      size_t start = 0;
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
  std::vector<SkillStep> steps;
  for (size_t at = 3; at + kSkillGroup <= line.fields.size(); at += kSkillGroup) {
    auto g = [&](size_t position) { return Int(line.fields[at + position]); };
    steps.push_back({g(0), g(1), g(2), g(4), g(11), g(12), g(15)});
  }
  return steps;
}

}  // namespace qmdata::tables
