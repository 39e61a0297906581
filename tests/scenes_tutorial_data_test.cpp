// The tutorial's script as qmdata checks it: the shipped script passes, and each kind of
// line that would leave the lesson standing is refused with its line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/test_util.h"
#include "tools/qmdata/rules.h"

namespace {

using qmdata::Problem;
using qmtest::U8;

constexpr char kFile[] = "Tutorial/tutorial.txt";

// Collects both kinds of complaint for one script: ParseSource adds line-level problems to the
// vector while parsing, then CheckTree runs the rules over a tree that holds only this file, and
// its problems are appended after the parse ones.
std::vector<Problem> Check(const std::string& utf8) {
  std::vector<Problem> problems;
  qmdata::SourceTree tree;
  // The tree is keyed by the same path the parse was given, so the rules report against that one
  // file.
  tree[kFile] = qmdata::ParseSource(kFile, utf8, problems);
  const std::vector<Problem> broken = qmdata::CheckTree(tree);
  problems.insert(problems.end(), broken.begin(), broken.end());
  return problems;
}

// Writes one "line: reason" row per problem, so an empty string means the script passed and a
// failure message shows every complaint at once.
std::string Listing(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += std::to_string(p.line) + ": " + p.reason + "\n";
  return out;
}

// A complete lesson in the fewest lines: a title, the dungeon, one battle of one turn.
const std::string kTitle = "@TITLESTART\nT\n@TITLEEND\n@DUNGEONON\n";
const std::string kBattle = "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n@GOLDSTART\n@GOLDEND\n";
// The smallest message block: one line of text between its start and its end.
const std::string kWindow = "@WINDOWSTART\nx\n@WINDOWEND\n";

TEST(ScenesTutorialData, ShippedScriptPassesEveryRule) {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/content/data/" + kFile, std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  // An unopened file reads as an empty string; the test stops here rather than checking an empty
  // script.
  ASSERT_FALSE(source.str().empty());
  EXPECT_EQ(Listing(Check(source.str())), "");
}

TEST(ScenesTutorialData, CompleteScriptsInAnyCasePass) {
  const std::string scripts[] = {
      kTitle + kBattle + "@FADEOUT\n@RETURN\n",
      // Commands and labels in any case; a walk after the battle hands the keys back.
      "@titlestart\nT\n@TitleEnd\n:again\n" + kWindow + "@IF,q\n@goto,:AGAIN\n@else\n@endif\n@return\n",
      kTitle + kBattle + "@DUNGEONMOVE\n" + kWindow + "@RETURN\n",
      // Several turns, a question inside a select block, blank lines.
      kTitle + "@BATTLE\n@SELECTSTART\n@IF,q\n" + kWindow + "@ELSE\n@ENDIF\n@SELECTEND\n\n@SELECTSTART\n@SELECTEND\n"
                   "@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n@GOLDSTART\n" + kWindow +
          "@GOLDEND\n@RETURN\n",
  };
  // Streaming the script into the failure message names which of the scripts broke.
  for (const std::string& script : scripts) EXPECT_EQ(Listing(Check(script)), "") << script;
}

// Each case passes when any one complaint has both its line and its reason piece, so extra
// complaints from the same broken script do not fail it.
TEST(ScenesTutorialData, EachBrokenLineIsRefusedWithItsLine) {
  struct Case {
    std::string source;
    int line;
    const char* reason;  // a piece of the complaint
  };
  // One "x" after these 36 bytes gives the 37-byte line that the window case expects to be
  // refused.
  const std::string wide = U8(u8"あいうえおかきくけこさしすせそたちつ");  // 36 bytes
  const Case cases[] = {
      {"@PAUSE\n@RETURN\n", 1, "no command"},
      {"hello\n@RETURN\n", 1, "neither a command"},
      {U8(u8"@ＧＯＴＯ,:A\n:A\n@RETURN\n"), 1, "ASCII"},
      {U8(u8":ラベル\n@RETURN\n"), 1, "ASCII"},
      {"@RETURN,x\n", 1, "comma too many"},
      {"@WINDOWSTART\na,b\n@WINDOWEND\n@RETURN\n", 2, "comma"},
      {"@WINDOWSTART\n" + wide + "x\n@WINDOWEND\n@RETURN\n", 2, "37 bytes"},
      {"@WINDOWSTART\n1\n2\n3\n4\n5\n6\n@WINDOWEND\n@RETURN\n", 7, "more than 5 lines"},
      {"@TITLESTART\na\nb\n@TITLEEND\n@RETURN\n", 1, "one line"},
      {"@WINDOWSTART\n@WINDOWEND\n@RETURN\n", 1, "empty block"},
      {"@WINDOWSTART\na\n@RETURN\n", 3, "command inside a block"},
      {"@WINDOWSTART\na\n", 1, "without its end"},
      {"@WINDOWEND\n@RETURN\n", 1, "without its block's start"},
      {"@GOTO,:NOWHERE\n@RETURN\n", 1, "no label :NOWHERE"},
      {"@GOTO\n@RETURN\n", 1, "needs a label"},
      {"@IF,q\n@RETURN\n", 1, "without its @ELSE"},
      {"@IF\n@ELSE\n@ENDIF\n@RETURN\n", 1, "needs its text"},
      {U8(u8"@IF,あいうえおかきくけこさしすせそ\n@ELSE\n@ENDIF\n@RETURN\n"), 1, "30 bytes"},
      {"@IF,a\n@IF,b\n@ELSE\n@ENDIF\n@RETURN\n", 2, "do not nest"},
      {"@ENDIF\n@RETURN\n", 1, "@ENDIF without"},
      {"@DUNGEONON\n@RETURN\n", 1, "first title block"},
      {kTitle + "@BATTLE\n" + kWindow + kBattle.substr(8) + "@RETURN\n", 6, "needs @SELECTSTART"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n@GOLDSTART\n@GOLDEND\n@RETURN\n", 8,
       "holds no @LASTTURN"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n@SELECTSTART\n@SELECTEND\n@DYINGSTART\n"
                "@DYINGEND\n@GOLDSTART\n@GOLDEND\n@RETURN\n",
       9, "after the one with @LASTTURN"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,one\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n@GOLDSTART\n@GOLDEND\n"
                "@RETURN\n",
       7, "whole number"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n" + kWindow + "@DYINGSTART\n", 9,
       "battle has the keys"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n" + kWindow, 11,
       "needs @GOLDSTART"},
      {kTitle + kBattle + kWindow + "@RETURN\n", 13, "battle has the keys"},
      {kTitle + kBattle + "@IF,q\n@ELSE\n@ENDIF\n@RETURN\n", 13, "battle has the keys"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@SELECTEND\n@DYINGSTART\n@DYINGEND\n@RETURN\n", 5,
       "never reaches its @GOLDEND"},
      {kTitle + "@IF,q\n" + kBattle + "@ELSE\n@ENDIF\n@RETURN\n", 6, "inside a question's branch"},
      {"@SELECTSTART\n@SELECTEND\n@RETURN\n", 1, "outside a battle"},
      {kTitle + "@BATTLE\n@SELECTSTART\n@LASTTURN,1\n@DYINGSTART\n", 8, "out of its place"},
      {kTitle + ":IN\n" + kBattle + "@GOTO,:IN\n@RETURN\n", 14, "another reader has the keys"},
      {kTitle + kBattle, 12, "end with @RETURN"},
  };
  // Every case is checked on its own, so one refused case does not stop the rest.
  for (const Case& c : cases) {
    const std::vector<Problem> problems = Check(c.source);
    bool found = false;
    // The reason is matched as a substring of the complaint, so only the piece in the case has to
    // appear.
    for (const Problem& p : problems) found = found || (p.line == c.line && p.reason.find(c.reason) != std::string::npos);
    // A failure prints the source, the wanted line and reason, and all the complaints that were
    // actually given.
    EXPECT_TRUE(found) << c.source << "\nwanted line " << c.line << ": " << c.reason << "\ngot:\n" << Listing(problems);
  }
}

}  // namespace
