/*
 * Checks the shipped word list against the typing engine and the qmdata tool. Every source line
 * must load into the engine in order, with keys equal to its converted reading, and must fit the
 * fight's line under the longest spellings. The word rules must report the expected line numbers
 * for bad input, and a build must stop with a message naming the line. `qmdata words` must list
 * only the words the game loads, with keys under the default or the chosen spellings. Tests that
 * need the built game's data hold an InBinDir for as long as they read it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "battle/typing_engine.h"
#include "tests/test_util.h"
#include "tests/typing_spellings.h"
#include "tools/qmdata/rules.h"
#include "tools/qmdata/source_tree.h"

namespace {

// The source text in the source tree, not the encrypted copy the game reads; ShippedSource parses
// it so the tests can compare against what the build started from.
const std::string kSource = std::string(QM_SOURCE_DIR) + "/content/data/WordList/WordList.txt";

// The working folder is the built game's folder while the object lives.
class InBinDir {
 public:
  // When getcwd fails, previous_ stays empty and the destructor leaves the working folder where
  // the chdir put it.
  InBinDir() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) previous_ = buf;
    EXPECT_EQ(::chdir(QM_BIN_DIR), 0);
  }
  ~InBinDir() {
    // Restores the saved folder only when one was saved; a failed chdir back is a test failure,
    // since later tests resolve relative paths from it.
    if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) ADD_FAILURE() << "chdir back";
  }

 private:
  std::string previous_;
};

// A parse problem fails the calling test, but the parsed file is still returned so the test goes
// on to check what was read.
qmdata::SourceFile ShippedSource() {
  std::vector<qmdata::Problem> problems;
  qmdata::SourceFile file = qmdata::ParseSource("WordList/WordList.txt", qmtest::ReadBytes(kSource), problems);
  EXPECT_TRUE(problems.empty());
  return file;
}

// The lower bound on the line count keeps an empty parse from passing with a loop that checks
// nothing. InBinDir comes before Setup because Setup reads the built data relative to the working
// folder.
TEST(ShippedWordList, LoadsEveryLineWithItsKeys) {
  const qmdata::SourceFile source = ShippedSource();
  ASSERT_GE(source.lines.size(), 600u);
  InBinDir bin;
  CTypingEngine engine;
  engine.Setup(GameConfig());
  // Equal sizes, with words indexed by source line, mean the engine passed over no shipped line
  // and kept the file's order.
  ASSERT_EQ(engine.words.size(), source.lines.size());
  for (size_t i = 0; i < source.lines.size(); ++i) {
    const qmdata::SourceLine& line = source.lines[i];
    EXPECT_EQ(engine.words[i].displayText, line.fields[0]) << "line " << line.lineNo;
    EXPECT_FALSE(engine.words[i].keyString.empty()) << "line " << line.lineNo;
    // Setup used the default GameConfig, so the stored keys must equal ConvertReading under the
    // default spellings.
    EXPECT_EQ(engine.words[i].keyString, engine.ConvertReading(line.fields[1])) << "line " << line.lineNo;
  }
}

// Every line of the source fits the fight's line whatever spellings the player chose.
TEST(ShippedWordList, EveryWordFitsTheTypingLine) {
  CTypingEngine engine;
  // Each row is set to its longest spelling, so the converted length is the most keys any choice
  // of spellings can produce for a reading.
  engine.SetupTables(qmtest::LongestSpellings());
  for (const qmdata::SourceLine& line : ShippedSource().lines) {
    EXPECT_LE(engine.ConvertReading(line.fields[1]).size(), CTypingEngine::kMaxShownKeys) << "line " << line.lineNo;
    EXPECT_LE(line.fields[0].size(), CTypingEngine::kMaxShownTextBytes) << "line " << line.lineNo;
  }
}

// The source is parsed under the word list's own path, so only the rules whose pattern matches
// that path run. Only the line numbers are kept, parse problems first and rule problems after, and
// a line with two problems appears twice (as in "no keys at all").
std::vector<int> WordRuleLines(const std::string& utf8) {
  std::vector<qmdata::Problem> problems;
  qmdata::SourceFile file = qmdata::ParseSource("WordList/WordList.txt", utf8, problems);
  for (const qmdata::FileRule& rule : qmdata::FileRules())
    if (qmdata::MatchPattern(rule.pattern, file.relPath)) rule.check(file, problems);
  std::vector<int> lines;
  for (const qmdata::Problem& p : problems) lines.push_back(p.line);
  return lines;
}

// A count of zero gives an empty string.
std::u8string Times(std::u8string_view piece, size_t times) {
  std::u8string out;
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A line of `text` and `reading` characters, each "あ".
std::u8string LongLine(size_t text, size_t reading) {
  return Times(u8"あ", text) + u8"," + Times(u8"あ", reading) + u8"\n";
}

TEST(WordListRules, RefuseLinesTheGameWouldStopAtPassOverOrTypeWrongly) {
  const size_t text = CTypingEngine::kMaxTextCharacters;
  const size_t reading = CTypingEngine::kMaxReadingCharacters;
  // The "at every bound" case treats this many あ in the display text as exactly at the byte bound,
  // and one more as past it.
  const size_t shownText = CTypingEngine::kMaxShownTextBytes / 2;
  // 64 kana and 3 keys (a small tsu before another doubles nothing); 40 keys at SHI (39 at SI);
  // 41 keys at SHI (40 at SI).
  const std::u8string fewKeys = Times(u8"っ", reading - 1) + u8"か";
  // At SHI: 3 keys for し, 2 for each of the 18 か and 1 for あ, so 3 + 36 + 1 = 40. The next line
  // has 19 か and gives 3 + 38 = 41.
  const std::u8string fortyKeys = u8"し" + Times(u8"か", 18) + u8"あ";
  const std::u8string fortyOneKeys = u8"し" + Times(u8"か", 19);
  // badLines lists the expected problem lines in order, duplicates included, because the whole
  // vector is compared.
  struct Case {
    const char* name;
    std::u8string source;
    std::vector<int> badLines;
  } cases[] = {
      {"good", u8"# note, with, commas\n写真,しゃしん\nコーヒー,こーひー\n抹茶,まっちゃ\n", {}},
      {"field count", u8"写真,しゃしん\n写真\n写,真,しゃしん\n", {2, 3}},
      {"blank line", u8"写真,しゃしん\n\n", {2}},
      {"katakana or kanji in the reading", u8"珈琲,コーヒー\n写真,写真\n", {1, 2}},
      {"latin in the reading", u8"写真,shashin\n写真,しゃしん \n", {1, 2}},
      {"kana without keys", u8"ゐる,ゐる\n", {1}},
      {"closing small tsu", u8"あっ,あっ\n", {1}},
      {"no keys at all", u8"っ,っ\n", {1, 1}},
      {"half-width display", u8"ABC,えーびーしー\nｶﾅ,かな\n写真1,しゃしん\n", {1, 2, 3}},
      {"empty fields", u8",しゃしん\n写真,\n", {1, 2}},
      {"at every bound", Times(u8"あ", shownText) + u8"," + fewKeys + u8"\n写真," + fortyKeys + u8"\n", {}},
      {"text or reading past its bound", LongLine(text + 1, 1) + LongLine(1, reading + 1) + u8"写真,しゃしん\n",
       {1, 2}},
      // 21 characters; 96 keys; 41 keys; 41 with the doubled K
      {"wider than the fight's line",
       LongLine(shownText + 1, 1) + u8"客," + Times(u8"きゃ", 32) + u8"\n写真," + fortyOneKeys + u8"\n写真," +
           Times(u8"か", 19) + u8"っか\n",
       {1, 2, 3, 4}},
  };
  // A case fails on any difference in the order or count of reported lines; its name is printed
  // with the failure.
  for (const Case& c : cases) EXPECT_EQ(WordRuleLines(qmtest::U8(c.source)), c.badLines) << c.name;
}

// The build names the file, the line and why.
TEST(WordListRules, TheBuildRefusesAWordWiderThanTheFightsLine) {
  qmtest::ScopedWorkDir dir;
  const std::u8string source = u8"写真,しゃしん\n客," + Times(u8"きゃ", 32) + u8"\n";
  qmtest::WriteBytes("src/WordList/WordList.txt", qmtest::U8(source));
  std::string output;
  // Exit status 1 is what the build returns when any problem was found. Because stderr is merged
  // into the captured output, the message text is checked exactly.
  EXPECT_EQ(qmtest::RunCommand(std::string(QM_QMDATA) + " build src out 2>&1", &output), 1);
  EXPECT_EQ(output, "qmdata: WordList/WordList.txt:2: the reading takes 96 keys at the longest spellings, more than "
                    "the 40 the fight's line shows; the game passes the line over\n");
}

TEST(QmdataWords, ListsTheBuiltWordsWithTheirKeys) {
  InBinDir bin;
  const std::string qmdata = QM_QMDATA;
  std::string out;
  // "words" is not one of main's built-in commands, so this run also checks that it was registered
  // through Commands().
  ASSERT_EQ(qmtest::RunCommand(qmdata + " words 2>/dev/null", &out), 0);
  size_t lines = 0;
  for (char ch : out) lines += ch == '\n';
  // One output line per shipped source line, so no shipped word is skipped.
  EXPECT_EQ(lines, ShippedSource().lines.size());
  EXPECT_NE(out.find(qmtest::U8(u8"写真\tしゃしん\tSHASINN\n")), std::string::npos);
  EXPECT_NE(out.find(qmtest::U8(u8"抹茶\tまっちゃ\tMATTYA\n")), std::string::npos);

  // With a Config.txt choosing SHI, CHA and N.
  qmtest::ScopedWorkDir dir;
  {
    std::vector<std::string> fields = {"0", "1", "4", "0", "50", "0", "50", "0"};
    for (int r = 0; r < GameConfig::kRomajiRows; ++r) fields.push_back(r == 10 || r == 24 ? "1" : r == 12 ? "2" : "0");
    qmtest::WriteCryptFile("Settings.txt", {fields});
  }
  // The settings file was written relative to the folder that dir.path() names, so an absolute
  // path is needed once the working folder moves to the binary folder.
  const std::string settings = dir.path() + "/Settings.txt";
  // The binary folder is entered again after ScopedWorkDir, so that qmdata finds the built data
  // there.
  InBinDir binAgain;
  ASSERT_EQ(qmtest::RunCommand(qmdata + " words " + settings + " 2>/dev/null", &out), 0);
  EXPECT_NE(out.find(qmtest::U8(u8"写真\tしゃしん\tSHASHIN\n")), std::string::npos);
  EXPECT_NE(out.find(qmtest::U8(u8"抹茶\tまっちゃ\tMACCHA\n")), std::string::npos);
  // For a settings path that does not exist, the status is 1 and nothing reaches stdout: no
  // partial listing with default spellings.
  EXPECT_EQ(qmtest::RunCommand(qmdata + " words " + settings + ".missing 2>/dev/null", &out), 1);
  EXPECT_TRUE(out.empty());
}

// The words the game passes over are not listed, and the words after them keep their readings.
TEST(QmdataWords, ListsOnlyTheWordsTheGameLoads) {
  // No InBinDir here, so qmdata reads the encrypted list written into this folder under the
  // backslashed path the game uses.
  qmtest::ScopedWorkDir dir;
  // One character past the text bound; the next line's 32 きゃ give the 96 keys that exceed the
  // fight's line.
  const std::string tooLong = qmtest::Repeated("あ", CTypingEngine::kMaxTextCharacters + 1) + ",あ";
  const std::string tooWide = "客," + qmtest::Repeated("きゃ", 32);
  qmtest::WriteCryptFile("Data\\WordList\\WordList.txt",
                         {{"犬,いぬ"}, {"猫,"}, {tooLong}, {tooWide}, {"鳥,とり"}});
  std::string out;
  ASSERT_EQ(qmtest::RunCommand(std::string(QM_QMDATA) + " words 2>/dev/null", &out), 0);
  // The empty reading, the long text and the wide reading are all left out, and 鳥 still pairs with
  // its own reading, TORI, so skipped lines do not shift the later ones.
  EXPECT_EQ(out, qmtest::U8(u8"犬\tいぬ\tINU\n鳥\tとり\tTORI\n"));
}

}  // namespace
