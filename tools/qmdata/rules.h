// The checks qmdata runs before it builds: a table of rules, each naming the files it
// applies to. Each group of data files adds its rules from a rule set of its own, and
// rule_sets.h lists the rule sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/qmdata/source_tree.h"

namespace qmdata {

// A check of one file: appends a problem for every line that breaks it.
using FileCheck = std::function<void(const SourceFile&, std::vector<Problem>&)>;
// A check across files (a column that names a record of another file, and so on).
using TreeCheck = std::function<void(const SourceTree&, std::vector<Problem>&)>;

struct FileRule {
  std::string pattern;  // path relative to the source root; '*' matches any run of characters
  std::string what;     // what the rule is about, for the listing
  FileCheck check;
};

struct TreeRule {
  std::string what;
  TreeCheck check;
};

// What a rule set adds its rules to.
struct RuleBook {
  std::vector<FileRule> files;
  std::vector<TreeRule> trees;
};

// The rules of every rule set of rule_sets.h, in that order.
const std::vector<FileRule>& FileRules();
const std::vector<TreeRule>& TreeRules();

bool MatchPattern(const std::string& pattern, const std::string& path);

// Runs every rule that applies (the rules common to all files first).
std::vector<Problem> CheckTree(const SourceTree& tree);

// ---- Building blocks for rules ----

// Every line has exactly `n` fields (a comma inside a text field shows up as one more).
FileCheck ExactFields(size_t n);
// Every line has at least `n` fields.
FileCheck MinFields(size_t n);
// No empty line: the loader stops at the first one.
FileCheck NoBlankLines();
// The listed columns hold decimal integers (an optional '-', then digits).
FileCheck IntegerColumns(std::vector<size_t> columns);
// The listed columns hold decimal numbers with an optional fraction.
FileCheck NumberColumns(std::vector<size_t> columns);
// Column `column` of line i (counting only the file's data lines) is i.
FileCheck IdEqualsPosition(size_t column);
// No two lines share the value of column `column`.
FileCheck UniqueColumn(size_t column);

}  // namespace qmdata
