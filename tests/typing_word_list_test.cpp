#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "battle/typing_engine.h"
#include "tests/test_util.h"
#include "tools/qmdata/rules.h"
#include "tools/qmdata/source_tree.h"

namespace {

const std::string kSource = std::string(QM_SOURCE_DIR) + "/content/data/WordList/WordList.txt";

// The working folder is the built game's folder while the object lives.
class InBinDir {
 public:
  InBinDir() {
    char buf[4096];
    if (::getcwd(buf, sizeof buf)) previous_ = buf;
    EXPECT_EQ(::chdir(QM_BIN_DIR), 0);
  }
  ~InBinDir() {
    if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) ADD_FAILURE() << "chdir back";
  }

 private:
  std::string previous_;
};

qmdata::SourceFile ShippedSource() {
  std::vector<qmdata::Problem> problems;
  qmdata::SourceFile file = qmdata::ParseSource("WordList/WordList.txt", qmtest::ReadBytes(kSource), problems);
  EXPECT_TRUE(problems.empty());
  return file;
}

// The longest spelling of every selectable row (the first when several are as long).
GameConfig LongestSpellings() {
  GameConfig config;
  CTypingEngine tables;
  tables.Setup(config);
  for (size_t r = 0; r < tables.spellings.size(); ++r)
    for (size_t c = 0; c < tables.spellings[r].size(); ++c)
      if (tables.spellings[r][c].size() > tables.spellings[r][config.romajiChoice[r]].size())
        config.romajiChoice[r] = static_cast<int>(c);
  return config;
}

TEST(ShippedWordList, LoadsEveryLineWithItsKeys) {
  const qmdata::SourceFile source = ShippedSource();
  ASSERT_GE(source.lines.size(), 600u);
  InBinDir bin;
  CTypingEngine engine;
  engine.Setup(GameConfig());
  ASSERT_EQ(engine.words.size(), source.lines.size());
  for (size_t i = 0; i < source.lines.size(); ++i) {
    const qmdata::SourceLine& line = source.lines[i];
    EXPECT_EQ(engine.words[i].displayText, line.fields[0]) << "line " << line.lineNo;
    EXPECT_FALSE(engine.words[i].keyString.empty()) << "line " << line.lineNo;
    EXPECT_EQ(engine.words[i].keyString, engine.ConvertReading(line.fields[1])) << "line " << line.lineNo;
  }
}

// The battle draws keys 20 units apart and text 40 units a character across an
// 800-unit screen: a word must fit whatever spellings the player chose.
TEST(ShippedWordList, EveryWordFitsTheTypingLine) {
  InBinDir bin;
  CTypingEngine engine;
  engine.Setup(LongestSpellings());
  ASSERT_FALSE(engine.words.empty());
  for (const TypingWord& word : engine.words) {
    EXPECT_LE(word.keyString.size(), 40u) << word.keyString;
    EXPECT_LE(word.displayLength, 20) << word.keyString;
  }
}

std::vector<int> WordRuleLines(const std::string& utf8) {
  std::vector<qmdata::Problem> problems;
  qmdata::SourceFile file = qmdata::ParseSource("WordList/WordList.txt", utf8, problems);
  for (const qmdata::FileRule& rule : qmdata::FileRules())
    if (qmdata::MatchPattern(rule.pattern, file.relPath)) rule.check(file, problems);
  std::vector<int> lines;
  for (const qmdata::Problem& p : problems) lines.push_back(p.line);
  return lines;
}

// A line of `text` and `reading` characters, each "あ".
std::u8string LongLine(size_t text, size_t reading) {
  std::u8string line;
  for (size_t i = 0; i < text; ++i) line += u8"あ";
  line += u8",";
  for (size_t i = 0; i < reading; ++i) line += u8"あ";
  return line + u8"\n";
}

TEST(WordListRules, RefuseLinesTheGameWouldStopAtPassOverOrTypeWrongly) {
  const size_t text = CTypingEngine::kMaxTextCharacters;
  const size_t reading = CTypingEngine::kMaxReadingCharacters;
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
      {"text and reading at their bounds", LongLine(text, reading), {}},
      {"text or reading past its bound", LongLine(text + 1, 1) + LongLine(1, reading + 1) + u8"写真,しゃしん\n",
       {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordRuleLines(qmtest::U8(c.source)), c.badLines) << c.name;
}

TEST(QmdataWords, ListsTheBuiltWordsWithTheirKeys) {
  InBinDir bin;
  const std::string qmdata = QM_QMDATA;
  std::string out;
  ASSERT_EQ(qmtest::RunCommand(qmdata + " words 2>/dev/null", &out), 0);
  size_t lines = 0;
  for (char ch : out) lines += ch == '\n';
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
  const std::string settings = dir.path() + "/Settings.txt";
  InBinDir binAgain;
  ASSERT_EQ(qmtest::RunCommand(qmdata + " words " + settings + " 2>/dev/null", &out), 0);
  EXPECT_NE(out.find(qmtest::U8(u8"写真\tしゃしん\tSHASHIN\n")), std::string::npos);
  EXPECT_NE(out.find(qmtest::U8(u8"抹茶\tまっちゃ\tMACCHA\n")), std::string::npos);
  EXPECT_EQ(qmtest::RunCommand(qmdata + " words " + settings + ".missing 2>/dev/null", &out), 1);
  EXPECT_TRUE(out.empty());
}

// The words the game passes over are not listed, and the words after them keep their readings.
TEST(QmdataWords, ListsOnlyTheWordsTheGameLoads) {
  qmtest::ScopedWorkDir dir;
  const std::string tooLong = qmtest::Repeated("あ", CTypingEngine::kMaxTextCharacters + 1) + ",あ";
  qmtest::WriteCryptFile("Data\\WordList\\WordList.txt", {{"犬,いぬ"}, {"猫,"}, {tooLong}, {"鳥,とり"}});
  std::string out;
  ASSERT_EQ(qmtest::RunCommand(std::string(QM_QMDATA) + " words 2>/dev/null", &out), 0);
  EXPECT_EQ(out, qmtest::U8(u8"犬\tいぬ\tINU\n鳥\tとり\tTORI\n"));
}

}  // namespace
