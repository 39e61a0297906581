// The readable sources of the game's data files, as qmdata reads and checks them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qmdata {

struct SourceLine {
  int lineNo = 0;                   // 1-based line number in the source file
  std::string text;                 // CP932 bytes, without the line end
  std::vector<std::string> fields;  // text split on ',' as the game splits it
};

// A '#' line, which the build drops: rules may read figures a comment states.
struct CommentLine {
  int lineNo = 0;
  std::string utf8;  // the line as written, '#' and all, without the line end
};

struct SourceFile {
  std::string relPath;  // "Battle/SE.csv", always with '/'
  std::vector<SourceLine> lines;  // every line but comment lines, in order
  std::vector<CommentLine> comments;
};

struct Problem {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string reason;
};

// Every source file, keyed by its path relative to the source root.
using SourceTree = std::map<std::string, SourceFile>;

// Reads every file below `root`: '#' lines are comments, CR is dropped, text is converted
// from UTF-8 to CP932. Unreadable files and unmappable characters are problems.
SourceTree ReadSourceTree(const std::string& root, std::vector<Problem>& problems);

// Reads one source from its UTF-8 text.
SourceFile ParseSource(const std::string& relPath, const std::string& utf8, std::vector<Problem>& problems);

}  // namespace qmdata
