// The ending's two data files: qmdata's rules pass the shipped ones and refuse each kind of
// broken line, and every picture the staff roll names is drawn by the media build at a
// size that keeps its shape and stays sharp in the largest window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/test_util.h"
#include "tools/qmdata/rules.h"
#include "tools/qmmedia/manifest.h"

namespace {

namespace fs = std::filesystem;
using qmdata::Problem;
using qmtest::U8;

std::string ReadSource(const std::string& rel) {
  // A missing file reads as an empty string, which the shipped-file test catches with its ASSERT.
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/content/data/" + rel, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tree holds only this one file, and the problems from parsing and from the tree rules are
// returned together in one list.
std::vector<Problem> CheckFile(const std::string& rel, const std::string& utf8) {
  std::vector<Problem> problems;
  qmdata::SourceTree tree;
  tree[rel] = qmdata::ParseSource(rel, utf8, problems);
  const std::vector<Problem> broken = qmdata::CheckTree(tree);
  problems.insert(problems.end(), broken.begin(), broken.end());
  return problems;
}

// Each copy ends with a newline, so Repeat("line", 17) is 17 lines.
std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line + "\n";
  return out;
}

TEST(ScenesEndingData, ShippedScriptAndStaffRollPassEveryRule) {
  for (const char* rel : {"Ending/Ending.txt", "Ending/Staff.txt"}) {
    const std::string source = ReadSource(rel);
    ASSERT_FALSE(source.empty()) << rel;
    for (const Problem& p : CheckFile(rel, source)) ADD_FAILURE() << p.file << ":" << p.line << ": " << p.reason;
  }
}

TEST(ScenesEndingData, EachBrokenLineIsRefusedWithItsLine) {
  struct Case {
    const char* file;
    std::string source;
    int line;            // the line named
    const char* reason;  // a piece of the complaint
  };
  const std::string wide = U8(u8"あいうえおかきくけこさしすせそたちつてとなにぬねのは");  // 52 bytes
  const Case cases[] = {
      {"Ending/Ending.txt", "ok\nleft,right\n", 2, "comma"},
      {"Ending/Ending.txt", "@page\n@PAUSE\n", 2, "no command"},
      {"Ending/Ending.txt", "@POS\n", 1, "whole number"},
      {"Ending/Ending.txt", "@POS-3\n", 1, "above the screen"},
      {"Ending/Ending.txt", "@FADEOUT\n@CHANGE\n@POS0\n@FADEIN\n", 3, "between @CHANGE and @FADEIN"},
      {"Ending/Ending.txt", "@change\ntext\n@fadein\n@CHANGE\n@FADEIN\n", 2, "uncovered"},
      {"Ending/Ending.txt", wide + "\n", 1, "52 bytes"},
      {"Ending/Ending.txt", Repeat("line", 17) + "@PAGE\n" + Repeat("line", 18), 36, "below the screen"},
      {"Ending/Ending.txt", "@pos17\na\n", 2, "below the screen"},
      {"Ending/Ending.txt", Repeat("line", 10) + "@FACE\n", 11, "portraits"},
      {"Ending/Ending.txt", Repeat("line", 9) + "@FACE\nmore\n", 11, "portraits"},
      {"Ending/Staff.txt", "\\\\a.png,10\n", 1, "picture line is"},
      {"Ending/Staff.txt", "\\\\..\\Data\\x.png,10,10\n", 1, "stay inside"},
      {"Ending/Staff.txt", "\\\\a.png,0,10\n", 1, "at least 1"},
      {"Ending/Staff.txt", "\\\\a.png,801,10\n", 1, "wider"},
      {"Ending/Staff.txt", "\\a.png\n", 1, "two backslashes"},
      {"Ending/Staff.txt", "\nA, B and C\n", 2, "comma"},
      {"Ending/Staff.txt", wide + "\n", 1, "52 bytes"},
  };
  for (const Case& c : cases) {
    // Each broken source must give exactly one problem, on the named line, and its reason must
    // contain the given piece.
    const std::vector<Problem> problems = CheckFile(c.file, c.source);
    ASSERT_EQ(problems.size(), 1u) << c.file << ": " << c.source;
    EXPECT_EQ(problems[0].line, c.line) << c.source;
    EXPECT_NE(problems[0].reason.find(c.reason), std::string::npos) << problems[0].reason;
  }
  // The limits themselves pass: 17 rows on a page, 9 above the portraits, 50 bytes.
  EXPECT_TRUE(CheckFile("Ending/Ending.txt", Repeat("line", 17) + "@PAGE\n" + Repeat("line", 9) + "@FACE\n@PAGE\n" +
                                                  U8(u8"あいうえおかきくけこさしすせそたちつてとなにぬねの") + "\n@POS-1\n" +
                                                  "@CHANGE\n@FADEIN\n@POS0\nline\n@CHANGE\nno fade follows\n")
                  .empty());
}

TEST(ScenesEndingData, EveryRollPictureIsDrawnSharpAndInShape) {
  const qmmedia::Manifest manifest = qmmedia::ReadManifest(fs::path(QM_SOURCE_DIR) / "content/media/manifest.txt");
  ASSERT_TRUE(manifest.problems.empty()) << manifest.problems.front();
  std::vector<Problem> ignored;
  const qmdata::SourceFile staff = qmdata::ParseSource("Ending/Staff.txt", ReadSource("Ending/Staff.txt"), ignored);
  int pictures = 0;
  for (const qmdata::SourceLine& line : staff.lines) {
    // Only lines starting with two backslashes are pictures; the two are dropped to form the name
    // under Material\Graphic\Ending.
    if (line.text.compare(0, 2, "\\\\") != 0) continue;
    ++pictures;
    const std::string name = "Material\\Graphic\\Ending\\" + line.fields[0].substr(2);
    auto row = std::find_if(manifest.rows.begin(), manifest.rows.end(),
                            [&](const qmmedia::ManifestRow& r) { return r.name == name; });
    ASSERT_NE(row, manifest.rows.end()) << name;
    EXPECT_TRUE(name.ends_with(".png")) << name << ": the roll's white must show through";
    // fields[1] and fields[2] are the width and height the roll gives the picture.
    const double width = std::stod(line.fields[1]), height = std::stod(line.fields[2]);
    // The drawn size and the roll size must scale by nearly the same factor in both directions,
    // within 1%. For example, 400 x 300 drawn for a roll size of 200 x 150 scales by 2 and 2.
    EXPECT_NEAR(row->width / width, row->height / height, 0.01 * row->width / width) << name;
    // The drawn width must be at least 768/600 = 1.28 times the roll width; a roll width of 300
    // needs at least 384.
    EXPECT_GE(row->width, width * 768 / 600) << name;  // no enlarging at 1024 x 768
  }
  // At least one picture must be found, so the checks above cannot pass on an empty roll.
  EXPECT_GE(pictures, 1);
}

}  // namespace
