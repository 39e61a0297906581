// Recipe files: one statement a line, words separated by blanks, "quoted strings" (with \"
// and \\ escapes) kept whole, key=value options (value quoted or not), comments from a '#' that opens the line or
// stands before a blank.
// Numbers are expressions over variables: + - * / % ( ), min(a,b), max(a,b),
// eq(a,b), lt(a,b) (1 or 0), sin(deg), cos(deg), sqrt, floor, abs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qmmedia {

struct Statement {
  int line = 0;
  std::vector<std::string> words;              // the command first
  std::map<std::string, std::string> options;  // key=value words
  bool Has(const std::string& key) const { return options.count(key) != 0; }
};

// Splits recipe text into statements; throws Failure with the line on bad quoting.
std::vector<Statement> ParseRecipe(const std::string& text);
std::string ReadTextFile(const std::filesystem::path& file);  // throws Failure

using Variables = std::map<std::string, double>;

// Evaluates an expression; throws Failure naming what it could not read.
double Evaluate(const std::string& expression, const Variables& vars);

}  // namespace qmmedia
