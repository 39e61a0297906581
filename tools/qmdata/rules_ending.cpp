// The ending's script and staff roll: the game shows only a line's first field, knows a
// handful of commands and shows any other '@' line as text, and lays the lines out at
// fixed rows, so a line too long, a page too tall or a misspelt command would only show
// when the ending plays. Layout is checked at 800 x 600 in a window, in layout pixels.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "data/table_media.h"
#include "tools/qmdata/rule_sets.h"

namespace {

using qmdata::Problem;
using qmdata::SourceFile;
using qmdata::SourceLine;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kTitleBar = 30;
constexpr int kRow = 30;          // page and roll rows
constexpr int kGlyphHeight = 23;  // the ending's font
constexpr int kPortrait = 64;     // Player\Chara0-2.bmp
// A page line is drawn 15 pixels a byte from a left edge of 400 - 7.5 x the longest line,
// a staff line 15 a byte from 400 - 8 x its own length: 50 bytes still fit.
constexpr size_t kMaxLineBytes = 50;

bool IsInteger(const std::string& s) {
  size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Checks the text of one shown line: all of it is shown, and it fits across the screen.
void CheckShownText(const SourceFile& file, const SourceLine& line, std::vector<Problem>& out) {
  if (line.fields.size() > 1)
    out.push_back({file.relPath, line.lineNo, "a comma: the game shows only the text before it"});
  if (line.fields[0].size() > kMaxLineBytes)
    out.push_back({file.relPath, line.lineNo,
                   std::to_string(line.fields[0].size()) + " bytes: more than " + std::to_string(kMaxLineBytes) +
                       " do not fit across the screen"});
}

// Walks the script as the ending plays it, keeping the page's lines, the block's offset and
// whether portraits are shown, and checks that everything stays on the screen. @CHANGE
// covers the screen for its one frame only and @FADEIN covers it again: a line between them
// shows the new picture uncovered for its frames, a flash before the fade.
void CheckScript(const SourceFile& file, std::vector<Problem>& out) {
  int rows = 0, pos = 0;
  bool faces = false;
  std::vector<const SourceLine*> afterChange;  // the lines since the last @CHANGE, while one waits
  bool changeWaiting = false;
  auto bad = [&](const SourceLine& line, const std::string& why) { out.push_back({file.relPath, line.lineNo, why}); };
  auto top = [&] { return kTitleBar + 25 + kRow * pos; };
  auto checkFaces = [&](const SourceLine& line) {
    const int bottom = top() + kRow * (rows + 1) + 10 + 3 * kPortrait + 2 * 10;
    if (bottom > kScreenHeight)
      bad(line, "the portraits end at y " + std::to_string(bottom) + ", below the screen: " + std::to_string(rows) +
                    " lines on the page are too many for them");
  };
  for (const SourceLine& line : file.lines) {
    const std::string& text = line.fields[0];
    if (!text.empty() && text[0] == '@') {
      const std::string command = Upper(text);
      if (line.fields.size() > 1) bad(line, "a comma after a command");
      if (command == "@FADEIN" && changeWaiting) {
        for (const SourceLine* shown : afterChange)
          bad(*shown, "between @CHANGE and @FADEIN: the new picture would show uncovered before it fades in");
        afterChange.clear();
        changeWaiting = false;
      } else if (changeWaiting) {
        afterChange.push_back(&line);
      }
      if (command == "@CHANGE") {
        afterChange.clear();
        changeWaiting = true;
      }
      if (command == "@PAGE") {
        rows = 0;
        faces = false;
      } else if (command == "@FADEIN" || command == "@FADEOUT" || command == "@CHANGE") {
        rows = 0;
      } else if (command == "@FACE") {
        faces = true;
        checkFaces(line);
      } else if (command.compare(0, 4, "@POS") == 0) {
        if (!IsInteger(command.substr(4))) {
          bad(line, "@POS takes a whole number of rows, as in @POS2");
          continue;
        }
        pos = static_cast<int>(std::clamp(std::strtol(command.c_str() + 4, nullptr, 10), -100L, 100L));
        if (top() + kRow < kTitleBar) bad(line, "@POS moves the text above the screen");
      } else {
        bad(line, "'" + text + "' is no command (@PAGE, @FACE, @FADEOUT, @FADEIN, @CHANGE, @POS<n>): the game would show it as text");
      }
      continue;
    }
    if (changeWaiting) afterChange.push_back(&line);
    CheckShownText(file, line, out);
    ++rows;
    const int bottom = top() + kRow * rows + kGlyphHeight;
    if (bottom > kScreenHeight)
      bad(line, "the page's line " + std::to_string(rows) + " ends at y " + std::to_string(bottom) + ", below the screen");
    if (faces) checkFaces(line);
  }
}

void CheckStaffRoll(const SourceFile& file, std::vector<Problem>& out) {
  auto bad = [&](const SourceLine& line, const std::string& why) { out.push_back({file.relPath, line.lineNo, why}); };
  for (const SourceLine& line : file.lines) {
    const std::string& text = line.fields[0];
    if (text.compare(0, 2, "\\\\") == 0) {
      if (line.fields.size() != 3 || !IsInteger(line.fields[1]) || !IsInteger(line.fields[2])) {
        bad(line, "a picture line is \\\\name.png,width,height");
        continue;
      }
      if (!IsSafeDataFileName(text.substr(2))) bad(line, "the picture's name must stay inside Material\\Graphic\\Ending");
      const long width = std::strtol(line.fields[1].c_str(), nullptr, 10);
      const long height = std::strtol(line.fields[2].c_str(), nullptr, 10);
      if (width < 1 || height < 1) bad(line, "a picture needs a drawn width and height of at least 1");
      if (width > kScreenWidth) bad(line, "the picture is wider than the screen");
    } else if (!text.empty() && text[0] == '\\') {
      bad(line, "a picture line starts with two backslashes");
    } else {
      CheckShownText(file, line, out);
    }
  }
}

}  // namespace

void qmdata::AddEndingRules(RuleBook& book) {
  book.files.push_back({"Ending/Ending.txt",
                        "first field only; known commands; @FADEIN right after @CHANGE; lines of 50 bytes at most; pages and portraits on the screen",
                        CheckScript});
  book.files.push_back({"Ending/Staff.txt",
                        "first field only, 50 bytes at most; pictures \\\\name,width,height inside their folder",
                        CheckStaffRoll});
}
