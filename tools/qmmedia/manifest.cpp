/*
 * Parses the media manifest text into rows, collecting every problem with its file and line
 * instead of stopping at the first. Each non-blank line is split on whitespace and checked field
 * by field with RelativeOutputPath and ParseSize. A row is kept only when none of its checks
 * failed. ReadManifest loads the file whole and hands it to ParseManifest, labelling messages with
 * the file name alone.
 */
#include "tools/qmmedia/manifest.h"

#include <fstream>
#include <set>
#include <sstream>

#include "core/parse_int.h"

namespace qmmedia {

// Accepts only digits on each side of a single 'x': "640x480" gives 640 and 480, while "x480",
// "640x", "0x480" and "64x48x1" fail, as does any side above 8192.
bool ParseSize(const std::string& check, int* w, int* h) {
  const size_t x = check.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= check.size()) return false;
  for (size_t i = 0; i < check.size(); ++i)
    if (i != x && (check[i] < '0' || check[i] > '9')) return false;
  if (check.size() > 11) return false;
  *w = qm::ParseInt(check.substr(0, x).c_str());
  *h = qm::ParseInt(check.substr(x + 1).c_str());
  return *w > 0 && *h > 0 && *w <= 8192 && *h <= 8192;
}

// Splits on backslashes and rejects a leading separator, empty parts (as in "a\\b"), ".", "..",
// and parts holding '/' or ':'. For example, "Material\SE\Exit.wav" becomes Material/SE/Exit.wav.
std::filesystem::path RelativeOutputPath(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return {};
  std::filesystem::path out;
  std::string part;
  std::istringstream in(name);
  while (std::getline(in, part, '\\')) {
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
        part.find(':') != std::string::npos)
      return {};
    out /= part;
  }
  // getline yields no final empty part for a trailing backslash, so that case is caught here.
  if (name.back() == '\\') return {};
  return out;
}

Manifest ParseManifest(const std::string& text, const std::string& label) {
  Manifest m;
  std::istringstream in(text);
  std::string line;
  std::set<std::string> seen;  // case-folded: the game finds files case-insensitively
  int number = 0;
  while (std::getline(in, line)) {
    // Counts every line, blank or comment, so messages point at the file's own line numbers.
    ++number;
    // Strips the carriage return of CRLF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment opens with a '#' at the start of the line or after a blank ("a=#fff" is a value).
    for (size_t i = 0; i < line.size(); ++i)
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.erase(i);
        break;
      }
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    if (f.empty()) continue;
    auto problem = [&](const std::string& why) {
      m.problems.push_back(label + ":" + std::to_string(number) + ": " + why);
    };
    if (f.size() < 4) {
      problem("expected NAME GENERATOR CHECK RECIPE [key=value ...]");
      continue;
    }
    ManifestRow row;
    row.line = number;
    row.name = f[0];
    row.generator = f[1];
    row.check = f[2];
    row.recipe = f[3];
    bool ok = true;
    // A repeated key keeps its last value. A malformed argument drops the row, but the remaining
    // checks still run and report.
    for (size_t i = 4; i < f.size(); ++i) {
      const size_t eq = f[i].find('=');
      if (eq == std::string::npos || eq == 0) {
        problem("argument '" + f[i] + "' is not key=value");
        ok = false;
        continue;
      }
      row.args[f[i].substr(0, eq)] = f[i].substr(eq + 1);
    }
    if (RelativeOutputPath(row.name).empty()) {
      problem("'" + row.name + "' is not a relative game path");
      ok = false;
    }
    // Only a check containing 'x' is taken as a size; word checks such as "wav" leave width and
    // height at 0.
    if (row.check.find('x') != std::string::npos && !ParseSize(row.check, &row.width, &row.height)) {
      problem("size '" + row.check + "' is not WxH");
      ok = false;
    }
    if (row.recipe.find("..") != std::string::npos || row.recipe[0] == '/') {
      problem("recipe '" + row.recipe + "' must lie below content/media");
      ok = false;
    }
    // Lower-cases ASCII letters only. The name enters seen even when the row is rejected for
    // another reason, so a later row with the same name is still reported.
    std::string folded;
    for (char c : row.name) folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (!seen.insert(folded).second) {
      problem("'" + row.name + "' is listed twice");
      ok = false;
    }
    if (ok) m.rows.push_back(row);
  }
  return m;
}

Manifest ReadManifest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file yields one problem and no rows.
  if (!in) {
    Manifest m;
    m.problems.push_back(file.string() + ": cannot read");
    return m;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseManifest(text.str(), file.filename().string());
}

}  // namespace qmmedia
