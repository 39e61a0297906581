/*
 * Reads recipe text and turns it into statements and numbers. ParseRecipe splits each line into
 * words and key=value options, handling quotes and comments, and records the line number so
 * callers can report errors. Evaluate runs a small recursive-descent Parser over one expression
 * and looks names up in the caller's variables. The parser keeps references to the text and the
 * variables, so both must outlive it.
 */
#include "tools/qmmedia/recipe.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/qmmedia/generator.h"

namespace qmmedia {

// Reads the whole file as bytes, with no newline translation.
std::string ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Failure("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Reads a quoted string starting at line[i] == '"'; leaves i after the closing quote.
std::string ReadQuoted(const std::string& line, size_t& i, int number) {
  // A backslash keeps the next character, turning only n into a newline. A backslash as the line's
  // last character is kept as is, and a line that ends inside the quotes throws.
  std::string out;
  for (++i; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      char c = line[++i];
      out += c == 'n' ? '\n' : c;
    } else if (line[i] == '"') {
      ++i;
      return out;
    } else {
      out += line[i];
    }
  }
  throw Failure("line " + std::to_string(number) + ": unterminated string");
}

}  // namespace

std::vector<Statement> ParseRecipe(const std::string& text) {
  std::vector<Statement> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Line numbers count every line, including blank and comment-only ones, so they match the file.
  while (std::getline(in, line)) {
    ++number;
    Statement st;
    st.line = number;
    size_t i = 0;
    while (i < line.size()) {
      if (std::isspace(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      // '#' opens a comment at the start of a line or before a blank; "#fff" is a colour.
      if (line[i] == '#' && (st.words.empty() || i + 1 == line.size() ||
                             std::isspace(static_cast<unsigned char>(line[i + 1]))))
        break;
      // A word that starts with a quote is kept whole as a word, even if it holds '=' or '#'.
      if (line[i] == '"') {
        st.words.push_back(ReadQuoted(line, i, number));
        continue;
      }
      std::string word;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
        // Quotes inside a word join their text to it, so name="a b" keeps the space in the
        // option's value.
        if (line[i] == '"') {
          word += ReadQuoted(line, i, number);
          continue;
        }
        word += line[i++];
      }
      // The first word is always the command. Later words split at their first '=', so a=b=c gives
      // key a with value b=c, and a repeated key keeps the last value. A word starting with '='
      // stays a plain word.
      const size_t eq = word.find('=');
      if (eq != std::string::npos && eq > 0 && !st.words.empty())
        st.options[word.substr(0, eq)] = word.substr(eq + 1);
      else
        st.words.push_back(word);
    }
    // Lines that hold only blanks or a comment yield no statement.
    if (!st.words.empty()) out.push_back(std::move(st));
  }
  return out;
}

namespace {

// Precedence from loosest to tightest: Sum (+ -), Product (* / %), Unary (leading signs), Atom.
// Binary operators associate left, so "2*-3+4" is -2.
class Parser {
 public:
  Parser(const std::string& s, const Variables& v) : s_(s), vars_(v) {}
  double Run() {
    double v = Sum();
    Skip();
    if (i_ != s_.size()) Fail();
    return v;
  }

 private:
  [[noreturn]] void Fail() { throw Failure("cannot read the number '" + s_ + "'"); }
  void Skip() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  // Skips spaces before testing, so blanks between tokens are allowed; tabs are not skipped.
  bool Eat(char c) {
    Skip();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  double Sum() {
    double v = Product();
    for (;;) {
      if (Eat('+')) v += Product();
      else if (Eat('-')) v -= Product();
      else return v;
    }
  }
  double Product() {
    double v = Unary();
    for (;;) {
      if (Eat('*')) {
        v *= Unary();
      } else if (Eat('/')) {
        double d = Unary();
        // Division or remainder by zero fails instead of giving infinity or NaN.
        if (d == 0) Fail();
        v /= d;
      } else if (Eat('%')) {
        double d = Unary();
        if (d == 0) Fail();
        // fmod keeps the dividend's sign: -7 % 3 is -1.
        v = std::fmod(v, d);
      } else {
        return v;
      }
    }
  }
  double Unary() {
    if (Eat('-')) return -Unary();
    if (Eat('+')) return Unary();
    return Atom();
  }
  double Atom() {
    Skip();
    if (Eat('(')) {
      double v = Sum();
      if (!Eat(')')) Fail();
      return v;
    }
    // A number is a run of digits and dots handed to stod.
    if (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) {
      size_t start = i_;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
      try {
        return std::stod(s_.substr(start, i_ - start));
      } catch (...) {
        Fail();
      }
    }
    if (i_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) {
      size_t start = i_;
      while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) ++i_;
      std::string name = s_.substr(start, i_ - start);
      // A name followed by '(' is a function call with comma-separated arguments; otherwise it
      // must be a variable.
      if (Eat('(')) {
        std::vector<double> a{Sum()};
        while (Eat(',')) a.push_back(Sum());
        if (!Eat(')')) Fail();
        return Call(name, a);
      }
      auto it = vars_.find(name);
      if (it == vars_.end()) throw Failure("unknown variable '" + name + "' in '" + s_ + "'");
      return it->second;
    }
    Fail();
  }

  double Call(const std::string& f, const std::vector<double>& a) {
    auto need = [&](size_t n) {
      if (a.size() != n) throw Failure(f + "() takes " + std::to_string(n) + " values in '" + s_ + "'");
    };
    // Each function checks its argument count first, through the comma operator.
    if (f == "min") return need(2), std::min(a[0], a[1]);
    if (f == "max") return need(2), std::max(a[0], a[1]);
    if (f == "eq") return need(2), double(a[0] == a[1]);
    if (f == "lt") return need(2), double(a[0] < a[1]);
    // sin and cos take degrees: sin(90) is 1.
    if (f == "sin") return need(1), std::sin(a[0] * M_PI / 180);
    if (f == "cos") return need(1), std::cos(a[0] * M_PI / 180);
    // Negative inputs to sqrt give 0 instead of NaN.
    if (f == "sqrt") return need(1), std::sqrt(std::max(a[0], 0.0));
    if (f == "floor") return need(1), std::floor(a[0]);
    if (f == "abs") return need(1), std::fabs(a[0]);
    throw Failure("unknown function '" + f + "' in '" + s_ + "'");
  }

  const std::string& s_;
  const Variables& vars_;
  size_t i_ = 0;
};

}  // namespace

double Evaluate(const std::string& expression, const Variables& vars) {
  return Parser(expression, vars).Run();
}

}  // namespace qmmedia
