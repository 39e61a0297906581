/*
 * Builds one rule book from every rule set, matches rule patterns against file paths, supplies the
 * generic line checks, and runs all of it over a source tree. CheckTree takes each file in turn,
 * runs the hidden line break check on it, then every file rule whose pattern matches the file's
 * path. It then runs each tree rule once over the whole tree, and all problems pile up in one
 * vector in that order. The check builders return lambdas that hold copies of their arguments.
 */
#include "tools/qmdata/rules.h"

#include <set>

#include "tools/qmdata/rule_sets.h"

namespace qmdata {

namespace {

// Every rule set, in the order its rules run.
void (*const kRuleSets[])(RuleBook&) = {
    AddTableFileRules,
    AddTableLinkRules,
    AddTableReferenceRules,
    AddWordRules,
    AddFloorRules,
    AddPartyFileRules,
    AddEndingRules,
    AddTutorialRules,
    AddPlanRules,
};

const RuleBook& AllRules() {
  // A function-local static built once, on the first call, by running each rule set in table
  // order; later calls get the same book, so the references FileRules and TreeRules return stay
  // valid.
  static const RuleBook book = [] {
    RuleBook b;
    for (auto add : kRuleSets) add(b);
    return b;
  }();
  return book;
}

}  // namespace

const std::vector<FileRule>& FileRules() { return AllRules().files; }
const std::vector<TreeRule>& TreeRules() { return AllRules().trees; }

// Wildcard matching with backtracking: star keeps the last '*' seen and mark the path position it
// began at; on a mismatch the star takes one more character and matching resumes after it. For
// "Map/map*.txt" against "Map/map3.txt", the star takes "3" and ".txt" then matches. The
// comparison is case-sensitive.
bool MatchPattern(const std::string& pattern, const std::string& path) {
  size_t p = 0, s = 0, star = std::string::npos, mark = 0;
  while (s < path.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = s;
    } else if (p < pattern.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
    } else if (star != std::string::npos) {
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Stars left at the pattern's end match nothing, so "a*" matches "a".
  return p == pattern.size();
}

namespace {

// The byte ranges taken as the first byte of a double-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// A double-byte character whose second byte is '\' followed by 'n' reads as a line break
// to the loaders that turn "\n" into one.
void NoHiddenLineBreak(const SourceFile& file, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    const std::string& t = line.text;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
      if (IsLeadByte(static_cast<unsigned char>(t[i]))) {
        if (t[i + 1] == '\\' && i + 2 < t.size() && t[i + 2] == 'n') {
          out.push_back({file.relPath, line.lineNo,
                         "a double-byte character ending in '\\' stands before 'n' and reads as a line break"});
        }
        // Skips the second byte so that it is never itself read as a first byte.
        ++i;
      }
    }
  }
}

bool IsInteger(const std::string& s) {
  // An optional '-' and then at least one digit: "" and "-" fail, and so do '+' and spaces.
  size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool IsNumber(const std::string& s) {
  size_t dot = s.find('.');
  if (dot == std::string::npos) return IsInteger(s);
  std::string whole = s.substr(0, dot), frac = s.substr(dot + 1);
  // An empty whole part or a bare '-' counts as zero, so ".5" and "-.5" pass. The fraction needs
  // at least one digit and no sign, so "1." and "1.-2" fail.
  if (whole.empty() || whole == "-") whole += "0";
  return IsInteger(whole) && !frac.empty() && IsInteger(frac) && frac[0] != '-';
}

// A column past a line's last field is skipped; short lines are left to ExactFields or MinFields.
FileCheck ColumnCheck(std::vector<size_t> columns, bool (*valid)(const std::string&), const char* kind) {
  return [columns, valid, kind](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines)
      for (size_t c : columns)
        if (c < line.fields.size() && !valid(line.fields[c]))
          out.push_back({file.relPath, line.lineNo, "column " + std::to_string(c) + " is not " + kind});
  };
}

}  // namespace

FileCheck ExactFields(size_t n) {
  return [n](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines)
      if (line.fields.size() != n)
        out.push_back({file.relPath, line.lineNo,
                       std::to_string(line.fields.size()) + " fields where " + std::to_string(n) +
                           " belong (a comma inside a text field?)"});
  };
}

FileCheck MinFields(size_t n) {
  return [n](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines)
      if (line.fields.size() < n)
        out.push_back({file.relPath, line.lineNo,
                       std::to_string(line.fields.size()) + " fields, at least " + std::to_string(n) + " needed"});
  };
}

FileCheck NoBlankLines() {
  return [](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines)
      if (line.text.empty()) out.push_back({file.relPath, line.lineNo, "an empty line ends the file for the game"});
  };
}

FileCheck IntegerColumns(std::vector<size_t> columns) { return ColumnCheck(std::move(columns), IsInteger, "an integer"); }
FileCheck NumberColumns(std::vector<size_t> columns) { return ColumnCheck(std::move(columns), IsNumber, "a number"); }

FileCheck IdEqualsPosition(size_t column) {
  return [column](const SourceFile& file, std::vector<Problem>& out) {
    for (size_t i = 0; i < file.lines.size(); ++i) {
      const SourceLine& line = file.lines[i];
      // i counts data lines from 0, not file line numbers. The comparison is textual, so "02" on
      // the third line fails where "2" belongs.
      if (column < line.fields.size() && line.fields[column] != std::to_string(i))
        out.push_back({file.relPath, line.lineNo, "id " + line.fields[column] + " where its position " + std::to_string(i) + " belongs"});
    }
  };
}

FileCheck UniqueColumn(size_t column) {
  return [column](const SourceFile& file, std::vector<Problem>& out) {
    // seen lives for one call, so repeats are found within one file only; the first value passes
    // and each later repeat is reported.
    std::set<std::string> seen;
    for (const SourceLine& line : file.lines)
      if (column < line.fields.size() && !seen.insert(line.fields[column]).second)
        out.push_back({file.relPath, line.lineNo, "column " + std::to_string(column) + " repeats " + line.fields[column]});
  };
}

std::vector<Problem> CheckTree(const SourceTree& tree) {
  std::vector<Problem> problems;
  for (const auto& [path, file] : tree) {
    // Runs on every file, whatever rules match it.
    NoHiddenLineBreak(file, problems);
    for (const FileRule& rule : FileRules())
      if (MatchPattern(rule.pattern, path)) rule.check(file, problems);
  }
  // Tree rules run only after every file has had its file rules.
  for (const TreeRule& rule : TreeRules()) rule.check(tree, problems);
  return problems;
}

}  // namespace qmdata
