/*
 * Tests for the typing engine: readings converted to key strings under the per-row spelling
 * choices, stray one-byte characters in a reading, short choice lists, loading the word list,
 * building each word, a repeated Setup and PickWord's use of the generator. Each test builds a
 * fresh CTypingEngine and calls Setup with a GameConfig whose romajiChoice maps a selectable row
 * to a spelling index. Tests that need words first write an encrypted word list inside a scoped
 * work directory, so each engine reads only that test's file, or none.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/typing_engine.h"
#include "core/genrand.h"
#include "tests/test_util.h"
#include "tests/typing_spellings.h"

namespace {

using Choices = std::vector<std::pair<int, int>>;  // selectable row, spelling index

// Only the listed rows are set; every other row keeps the default choice, and a row listed twice
// takes its last value.
GameConfig WithChoices(const Choices& choices) {
  GameConfig config;
  for (auto [row, choice] : choices) config.romajiChoice[row] = choice;
  return config;
}

// A fresh engine per call keeps one case's choices from reaching the next.
std::string Convert(const std::string& reading, const Choices& choices = {}) {
  CTypingEngine engine;
  engine.Setup(WithChoices(choices));
  return engine.ConvertReading(reading);
}

// Each line goes in as a single field, so its commas stay inside it and the fields the tests
// expect are the ones the engine splits out itself.
void WriteWordList(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> records;
  for (const std::string& line : lines) records.push_back({line});
  qmtest::WriteCryptFile("Data\\WordList\\WordList.txt", records);
}

// Worked case: しゃしん with row 4 at 0, row 10 at 1 and row 24 at 1 types SHA, SHI and N, giving
// SHASHIN; setting row 24 to 0 turns the ん into NN.
TEST(TypingEngine, ConvertsReadingsUnderTheChosenSpellings) {
  struct Case {
    const char* reading;
    Choices choices;
    const char* keys;
  } cases[] = {
      {"か", {}, "KA"},
      {"しゃしん", {{4, 0}, {10, 1}, {24, 1}}, "SHASHIN"},
      {"しゃしん", {{4, 0}, {10, 1}, {24, 0}}, "SHASHINN"},
      {"しゃしん", {{4, 1}, {10, 0}, {24, 0}}, "SYASINN"},
      {"がっこう", {}, "GAKKOU"},
      {"まっちゃ", {{12, 2}}, "MACCHA"},
      {"ちょっと", {{14, 0}}, "TYOTTO"},
      {"っっか", {}, "KKA"},  // the first っ doubles the second one's empty unit
      {"ー", {}, "-"},
      {"っー", {}, "--"},
      {"ふぁいと", {{0, 0}, {23, 0}, {19, 0}}, "HUXAITO"},
      {"ふぁいと", {{0, 0}, {23, 0}, {19, 2}}, "HUXAITO"},  // ぁ is taken before ふぁ is tried
      {"ふぁいと", {{0, 1}, {23, 1}, {19, 1}}, "FULAITO"},
      {"ふぃーるど", {{20, 1}}, "FUXI-RUDO"},
      {"うぃんどう", {{1, 2}, {24, 1}}, "ULINDOU"},
      {"じゃじゅじょじ", {{5, 2}, {7, 1}, {9, 0}, {11, 1}}, "ZYAJYUJOZI"},
      {"つち", {{16, 1}, {15, 1}}, "TSUCHI"},
      {"きゃっと", {}, "KYATTO"},
      {"ぁぃぅぇぉゃゅょ", {}, "XALILULELOLYALYULYO"},
      {"アイ漢字ゎゐゑ", {}, ""},  // no row: katakana, kanji, ゎ, ゐ, ゑ
      {"かっ", {}, "KA"},          // a closing っ has nothing to double
      {"っ", {}, ""},
      {"", {}, ""},
      {"しゃ", {{4, 2}}, "SHA"},   // beyond the row's spellings: spelling 0
      {"しゃ", {{4, -1}}, "SHA"},
      {"ん", {{24, 1000000}}, "NN"},
  };
  // The pointer difference gives the case's index in the table, so a failure names its row.
  for (const Case& c : cases)
    EXPECT_EQ(Convert(c.reading, c.choices), c.keys) << "case " << (&c - cases);
}

TEST(TypingEngine, OneByteCharactersShiftTheUnitsThatFollow) {
  // "っ" at unit 0, then a stray byte: か lands at byte 3, unit 1, right after the っ.
  EXPECT_EQ(Convert("っaか"), "KKA");
  // か at bytes 2-3 (unit 1), き at bytes 5-6 (unit 2): nothing is lost, the units just move.
  EXPECT_EQ(Convert(std::string("ab") + "\x82\xa9" + "c" + "\x82\xab"), "KAKI");
  EXPECT_EQ(Convert(std::string("\x82\xa9\x82")), "KA");  // a lone lead byte at the end
}

// Rows 5 onward are missing and read as choice 0, so しゃしん types SYA (row 4 at 1), SI (row 10 at 0)
// and NN (row 24 at 0).
TEST(TypingEngine, ShortChoiceListsReadAsDefaults) {
  GameConfig config;
  config.romajiChoice = {0, 0, 0, 0, 1};  // only rows 0 to 4
  CTypingEngine engine;
  engine.Setup(config);
  EXPECT_EQ(engine.ConvertReading("しゃしん"), "SYASINN");
}

// A line of `text` and `reading` characters, each "あ".
std::string LongLine(size_t text, size_t reading) {
  return qmtest::Repeated("あ", text) + "," + qmtest::Repeated("あ", reading);
}

// A word's text, or its length when that is long.
std::string Shown(const std::string& text) {
  // Texts over 16 bytes are compared by half their byte count, which keeps very long texts out of
  // the failure messages.
  return text.size() <= 16 ? text : std::to_string(text.size() / 2) + " characters";
}

TEST(TypingEngine, LoadsTheListUpToTheFirstRecordWithoutTwoFieldsPassingOverWordsItCannotShow) {
  using qmtest::Repeated;
  const size_t text = CTypingEngine::kMaxTextCharacters;
  const size_t reading = CTypingEngine::kMaxReadingCharacters;
  const size_t shownText = CTypingEngine::kMaxShownTextBytes / 2;
  // A small tsu before another doubles nothing: 64 kana, 3 keys; 65 kana, 3 keys.
  const std::string fewKeys = Repeated("っ", reading - 1) + "か";
  const std::string tooManyKana = Repeated("っ", reading) + "か";
  // 40 keys at SHI (39 at SI); 41 at SHI (40 at SI); 41 with the doubled K.
  const std::string fortyKeys = "し" + Repeated("か", 18) + "あ";
  const std::string fortyOneKeys = "し" + Repeated("か", 19);
  const std::string fortyOneWithTsu = Repeated("か", 19) + "っか";
  // A record without exactly two fields ends the load and keeps what came before it. A two-field
  // record with an empty reading, or with a text, reading or key string past its bound, is skipped
  // and loading goes on. An empty text alone is kept.
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> texts;  // of the words loaded
  } cases[] = {
      {"all", {"犬,いぬ", "写真,しゃしん"}, {"犬", "写真"}},
      {"three fields", {"犬,いぬ", "a,b,c", "猫,ねこ"}, {"犬"}},
      {"one field", {"犬,いぬ", "猫", "猫,ねこ"}, {"犬"}},
      {"blank line", {"犬,いぬ", "", "猫,ねこ"}, {"犬"}},
      {"bad first line", {"犬,いぬ,", "猫,ねこ"}, {}},
      {"empty display", {",いぬ"}, {""}},
      {"empty reading", {"犬,", "猫,ねこ", ","}, {"猫"}},
      {"at every bound", {Repeated("あ", shownText) + "," + fewKeys, "犬," + fortyKeys},
       {Shown(Repeated("あ", shownText)), "犬"}},
      {"text past its bound", {"犬,いぬ", LongLine(text + 1, 1), "猫,ねこ"}, {"犬", "猫"}},
      {"reading past its bound", {"犬," + tooManyKana, "猫,ねこ"}, {"猫"}},
      {"a reading of 3,000,000 characters", {LongLine(2, 3000000), "猫,ねこ"}, {"猫"}},
      {"text wider than the line", {"犬,いぬ", LongLine(shownText + 1, 1), Repeated("a", 41) + ",あ"}, {"犬"}},
      {"keys wider than the line",
       {"客," + Repeated("きゃ", 32), "犬," + fortyOneKeys, "鳥," + fortyOneWithTsu, "猫,ねこ"},
       {"猫"}},
  };
  // The same words whatever the spellings.
  for (const GameConfig& config : {GameConfig(), qmtest::LongestSpellings()})
    for (const Case& c : cases) {
      // A fresh directory per case means each Setup reads only that case's list.
      qmtest::ScopedWorkDir dir;
      WriteWordList(c.lines);
      CTypingEngine engine;
      engine.Setup(config);
      std::vector<std::string> texts;
      for (const TypingWord& word : engine.words) texts.push_back(Shown(word.displayText));
      EXPECT_EQ(texts, c.texts) << c.name;
    }

  // With no word list at all, Setup leaves the list empty rather than failing.
  qmtest::ScopedWorkDir dir;
  CTypingEngine engine;
  engine.Setup(GameConfig());
  EXPECT_TRUE(engine.words.empty()) << "no file";
  // Bytes that were never encrypted may still read as records; the test only asks that any word
  // loaded has keys made of capital letters and '-'.
  qmtest::WriteBytes("Data/WordList/WordList.txt", "not encrypted at all, of an odd length");
  engine.LoadWordList();
  for (const TypingWord& word : engine.words)
    EXPECT_EQ(word.keyString.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-"), std::string::npos);
}

TEST(TypingEngine, BuildsEachWordFromItsRecord) {
  qmtest::ScopedWorkDir dir;
  WriteWordList({"写真,しゃしん", "ａ1,か", "夏休み,なつやすみ"});
  GameConfig config;
  // Row 24 at 1 makes ん type N, so しゃしん types SHA, SI and N. なつやすみ types NATUYASUMI under the
  // default choices, where つ is TU.
  config.romajiChoice[24] = 1;
  CTypingEngine engine;
  engine.Setup(config);
  ASSERT_EQ(engine.words.size(), 3u);
  EXPECT_EQ(engine.words[0].displayText, "写真");
  EXPECT_EQ(engine.words[0].displayLength, 2);
  EXPECT_EQ(engine.words[0].keyString, "SHASIN");
  EXPECT_EQ(engine.words[1].displayLength, 1);  // three bytes
  EXPECT_EQ(engine.words[2].keyString, "NATUYASUMI");
}

TEST(TypingEngine, SetupTwiceGivesWhatSetupOnceGives) {
  qmtest::ScopedWorkDir dir;
  WriteWordList({"写真,しゃしん", "抹茶,まっちゃ"});
  GameConfig config;
  config.romajiChoice[12] = 2;
  CTypingEngine once, twice;
  once.Setup(config);
  // The first Setup under the defaults has to be replaced, not added to, for the tables and the
  // words to match a single Setup.
  twice.Setup(GameConfig());
  twice.Setup(config);
  EXPECT_EQ(twice.spellings, once.spellings);
  EXPECT_EQ(twice.selectableKana, once.selectableKana);
  EXPECT_EQ(twice.fixedKana, once.fixedKana);
  EXPECT_EQ(twice.fixedRomaji, once.fixedRomaji);
  ASSERT_EQ(twice.words.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(twice.words[i].displayText, once.words[i].displayText);
    EXPECT_EQ(twice.words[i].keyString, once.words[i].keyString);
  }
  // Row 12 at 2 spells ちゃ CHA, and the っ doubles its C.
  EXPECT_EQ(twice.words[1].keyString, "MACCHA");
}

TEST(TypingEngine, PickWordDrawsOnceFromTheGenerator) {
  qmtest::ScopedWorkDir dir;
  WriteWordList({"犬,いぬ", "猫,ねこ", "鳥,とり"});
  CTypingEngine engine;
  engine.Setup(GameConfig());
  for (uint32_t seed : {1u, 5489u, 20261215u}) {
    InitGenrand(seed);
    const uint32_t first = GenrandInt32();
    const uint32_t second = GenrandInt32();
    InitGenrand(seed);
    TypingWord word;
    engine.PickWord(word);
    EXPECT_EQ(word.displayText, engine.words[first % 3].displayText) << seed;
    EXPECT_EQ(word.keyString, engine.words[first % 3].keyString) << seed;
    // The next draw must be the second value, so PickWord takes exactly one draw and picks
    // words[first % 3].
    EXPECT_EQ(GenrandInt32(), second) << seed;
  }
}

TEST(TypingEngine, PickWordFromAnEmptyListGivesAnEmptyWordWithoutDrawing) {
  qmtest::ScopedWorkDir dir;
  CTypingEngine engine;
  engine.Setup(GameConfig());
  InitGenrand(7);
  const uint32_t first = GenrandInt32();
  InitGenrand(7);
  // The word starts filled so that the test can see PickWord clear every field; the draw that
  // follows must still be the first value.
  TypingWord word{3, "KA", "か"};
  engine.PickWord(word);
  EXPECT_TRUE(word.keyString.empty());
  EXPECT_TRUE(word.displayText.empty());
  EXPECT_EQ(word.displayLength, 0);
  EXPECT_EQ(GenrandInt32(), first);
}

}  // namespace
