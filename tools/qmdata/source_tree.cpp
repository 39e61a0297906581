/*
 * Reads a source folder into SourceFile records that the rule sets check. ReadSourceTree gathers
 * every regular file below the root whose name does not start with '.', sorts the paths so the
 * order is the same on every run, and hands each file's bytes to ParseSource. ParseSource sets '#'
 * lines aside as comments, converts the other lines from UTF-8 to CP932 and splits them on commas.
 * Failures are appended to the shared problem list instead of stopping the read, and the failing
 * file or line is left out.
 */
#include "tools/qmdata/source_tree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text_codec.h"

namespace qmdata {

namespace fs = std::filesystem;

SourceFile ParseSource(const std::string& relPath, const std::string& utf8, std::vector<Problem>& problems) {
  SourceFile file;
  file.relPath = relPath;
  std::istringstream in(utf8);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // lineNo counts every physical line, comments and refused lines included, so reported numbers
    // match the file as it is opened in an editor.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') {
      file.comments.push_back({lineNo, line});
      continue;
    }
    SourceLine out;
    out.lineNo = lineNo;
    if (!qm::Utf8ToCp932(line, out.text)) {
      problems.push_back({relPath, lineNo, "a character that CP932 cannot hold (or invalid UTF-8)"});
      continue;
    }
    size_t start = 0;
    for (;;) {
      // Each comma starts a new field, so "a,,b" gives three fields, a trailing comma gives a
      // trailing empty field and an empty line gives one empty field; fields[0] therefore always
      // exists.
      size_t comma = out.text.find(',', start);
      out.fields.push_back(out.text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    file.lines.push_back(std::move(out));
  }
  return file;
}

SourceTree ReadSourceTree(const std::string& root, std::vector<Problem>& problems) {
  SourceTree tree;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    problems.push_back({root, 0, "not a folder"});
    return tree;
  }
  std::vector<fs::path> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') paths.push_back(entry.path());
  // Sorting fixes the order in which files are parsed and problems are reported.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::string rel = fs::relative(path, root).generic_string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      problems.push_back({rel, 0, "cannot be read"});
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    tree.emplace(rel, ParseSource(rel, text.str(), problems));
  }
  return tree;
}

}  // namespace qmdata
