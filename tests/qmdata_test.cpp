/*
 * Tests the qmdata tool's line rules, its path patterns and its build, encrypt and decrypt steps.
 * Rule checks parse a text as a source named T.csv, run one FileCheck on it and compare only the
 * line numbers of the problems it reports. Build tests write sources into a scratch working
 * folder, then call BuildData directly and also run the qmdata binary at QM_QMDATA as a shell
 * command, checking its exit code and printed text. A broken source must give exactly one problem
 * naming its file and line, and no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_util.h"
#include "tools/qmdata/build_data.h"
#include "tools/qmdata/rules.h"

namespace {

using qmdata::Problem;
using qmtest::U8;

// Parse problems and the check's own problems land in one list, parse problems first; the file
// name only labels them.
std::vector<Problem> Check(const qmdata::FileCheck& check, const std::string& utf8) {
  std::vector<Problem> problems;
  qmdata::SourceFile file = qmdata::ParseSource("T.csv", utf8, problems);
  check(file, problems);
  return problems;
}

// Keeps only the line numbers, so each case states which lines fail without spelling out reasons.
std::vector<int> Lines(const std::vector<Problem>& problems) {
  std::vector<int> v;
  for (const auto& p : problems) v.push_back(p.line);
  return v;
}

TEST(QmdataRules, EachRuleKindNamesTheBrokenLines) {
  struct Case {
    const char* name;
    qmdata::FileCheck check;
    std::string source;
    std::vector<int> badLines;
  } cases[] = {
      {"exact fields", qmdata::ExactFields(3), "a,b,c\n# note, with, commas\na,b\na,b,c,d\n", {3, 4}},
      {"min fields", qmdata::MinFields(2), "a,b,c\na\n", {2}},
      {"blank line", qmdata::NoBlankLines(), "a\n\nb\n", {2}},
      {"integers", qmdata::IntegerColumns({0, 2}), "1,x,-3\n1.5,x,2\n,x,7\n", {2, 3}},
      {"numbers", qmdata::NumberColumns({1}), "a,1.25\na,-0.5\na,1.\na,x\n", {3, 4}},
      {"id equals position", qmdata::IdEqualsPosition(0), "# header\n0,a\n1,b\n3,c\n", {4}},
      {"unique", qmdata::UniqueColumn(1), "0,a\n1,b\n2,a\n", {3}},
  };
  // The case name is streamed so a failure shows which rule broke.
  for (const Case& c : cases) EXPECT_EQ(Lines(Check(c.check, c.source)), c.badLines) << c.name;
}

// A star may span a '/', as "*" matching "Map/map1.txt" shows, but the pattern must cover the
// whole path, so a trailing ".bak" fails.
TEST(QmdataRules, PatternsMatchWholePaths) {
  EXPECT_TRUE(qmdata::MatchPattern("Battle/Monster*.csv", "Battle/Monster3.csv"));
  EXPECT_FALSE(qmdata::MatchPattern("Battle/Monster*.csv", "Battle/Monster3.csv.bak"));
  EXPECT_TRUE(qmdata::MatchPattern("*", "Map/map1.txt"));
  EXPECT_FALSE(qmdata::MatchPattern("Battle/SE.csv", "Battle/Skill.csv"));
}

TEST(QmdataBuild, WritesEveryFileEncryptedAndReadable) {
  qmtest::ScopedWorkDir dir;
  // The source mixes a comment line, CRLF line ends and a bare LF at the end; the stored text
  // drops the comment and the CRs.
  qmtest::WriteBytes("src/Battle/Notes.csv", U8(u8"# comment line\r\n1,剣士,－ー\r\n2,表示\n"));
  ASSERT_TRUE(qmdata::BuildData("src", "out").empty());
  std::string text;
  ASSERT_TRUE(qmdata::ReadDecrypted("out/Battle/Notes.csv", text));
  EXPECT_EQ(text, "1,剣士,－ー\n2,表示\n");  // CP932 literals; the written final line end loads as an empty line

  std::string shown;
  // The decrypt command prints UTF-8 and one newline more than the stored text holds.
  EXPECT_EQ(qmtest::RunCommand(std::string(QM_QMDATA) + " decrypt out/Battle/Notes.csv", &shown), 0);
  EXPECT_EQ(shown, U8(u8"1,剣士,－ー\n2,表示\n\n"));
}

TEST(QmdataBuild, BrokenSourcesFailWithFileLineAndReason) {
  struct Case {
    const char* name;
    std::string source;
    int line;
  } cases[] = {
      {"unmappable character", U8(u8"ok\nsmile 😀\n"), 2},
      {"hidden line break", U8(u8"a\n能n\n"), 2},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, so output left by an earlier case cannot affect the exists check.
    qmtest::ScopedWorkDir dir;
    qmtest::WriteBytes("src/Some.txt", c.source);
    std::vector<Problem> problems = qmdata::BuildData("src", "out");
    ASSERT_EQ(problems.size(), 1u) << c.name;
    EXPECT_EQ(problems[0].file, "Some.txt") << c.name;
    EXPECT_EQ(problems[0].line, c.line) << c.name;
    EXPECT_FALSE(std::filesystem::exists("out/Some.txt")) << c.name;
    std::string output;
    // Stderr is merged into the captured text so the "file:line: " prefix can be searched for.
    EXPECT_EQ(qmtest::RunCommand(std::string(QM_QMDATA) + " build src out 2>&1", &output), 1) << c.name;
    EXPECT_NE(output.find("Some.txt:" + std::to_string(c.line) + ": "), std::string::npos) << output;
  }
}

// Run from a folder that holds no game, a build that succeeds says nothing.
TEST(QmdataBuild, TheShippedSourcesBuildSilentlyAnywhere) {
  // The scratch folder holds no game data, so the build depends only on the sources under
  // QM_SOURCE_DIR.
  qmtest::ScopedWorkDir dir;
  std::string output;
  const std::string build = std::string(QM_QMDATA) + " build " + QM_SOURCE_DIR + "/content/data out 2>&1";
  EXPECT_EQ(qmtest::RunCommand(build, &output), 0);
  EXPECT_EQ(output, "");
  EXPECT_TRUE(std::filesystem::is_regular_file("out/WordList/WordList.txt"));
}

TEST(QmdataBuild, EncryptAndDecryptRoundTrip) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteBytes("plain.txt", "a,b\nc\n");
  const std::string qmdata = QM_QMDATA;
  ASSERT_EQ(qmtest::RunCommand(qmdata + " encrypt plain.txt enc.txt"), 0);
  std::string shown;
  ASSERT_EQ(qmtest::RunCommand(qmdata + " decrypt enc.txt", &shown), 0);
  // As with build output, decrypt shows the text followed by one extra empty line.
  EXPECT_EQ(shown, "a,b\nc\n\n");
}

}  // namespace
