// The kana rows as the player meets them: what readings type as.
#include <gtest/gtest.h>

#include <string>

#include "battle/typing_engine.h"
#include "data/romaji_table.h"
#include "tests/test_util.h"

namespace {

std::string Convert(const std::string& reading, int row = 0, int choice = 0) {
  GameConfig config;
  config.romajiChoice[static_cast<size_t>(row)] = choice;
  CTypingEngine engine;
  engine.Setup(config);
  return engine.ConvertReading(reading);
}

// Each row the settings program offers, by its place in Config.txt: a word holding its kana
// and what the word types as with that row's choice at 0, 1 and 2, the other rows at 0. A
// row of two spellings types spelling 0 under choice 2.
struct SpellingCase {
  int row;
  const char* reading;
  const char* keys[3];
};

const SpellingCase kSpellingCases[] = {
    {0, "ぁ", {"XA", "LA", "XA"}},
    {1, "うぃんく", {"WINNKU", "UXINNKU", "ULINNKU"}},
    {2, "うぇぶ", {"WEBU", "WXEBU", "WLEBU"}},
    {3, "しぇふ", {"SHEHU", "SYEHU", "SHEHU"}},
    {4, "しゃしん", {"SHASINN", "SYASINN", "SHASINN"}},
    {5, "じゃま", {"JAMA", "JYAMA", "ZYAMA"}},
    {6, "しゅくだい", {"SHUKUDAI", "SYUKUDAI", "SHUKUDAI"}},
    {7, "じゅう", {"JUU", "JYUU", "ZYUU"}},
    {8, "しょくじ", {"SHOKUJI", "SYOKUJI", "SHOKUJI"}},
    {9, "じょうず", {"JOUZU", "JYOUZU", "ZYOUZU"}},
    {10, "すし", {"SUSI", "SUSHI", "SUSI"}},
    {11, "かじ", {"KAJI", "KAZI", "KAJI"}},
    {12, "おちゃ", {"OTYA", "OCYA", "OCHA"}},
    {13, "ちゅうい", {"TYUUI", "CYUUI", "CHUUI"}},
    {14, "ちょきん", {"TYOKINN", "CYOKINN", "CHOKINN"}},
    {15, "いち", {"ITI", "ICHI", "ITI"}},
    {16, "つき", {"TUKI", "TSUKI", "TUKI"}},
    {17, "ぱーてぃー", {"PA-THI-", "PA-TEXI-", "PA-TELI-"}},
    {18, "でぃすく", {"DHISUKU", "DEXISUKU", "DELISUKU"}},
    // ぁ (row 0) is taken before ふぁ is tried: ふぁ types as ふ and ぁ, whatever row 19 says.
    {19, "ふぁいる", {"HUXAIRU", "HUXAIRU", "HUXAIRU"}},
    {20, "ふぃるむ", {"FIRUMU", "FUXIRUMU", "FULIRUMU"}},
    {21, "かふぇ", {"KAFE", "KAFUXE", "KAFULE"}},
    {22, "ふぉーく", {"FO-KU", "FUXO-KU", "FULO-KU"}},
    {23, "ふね", {"HUNE", "FUNE", "HUNE"}},
    {24, "ほん", {"HONN", "HON", "HONN"}},
};

TEST(RomajiTable, EachRowOfChoicesTypesTheChosenSpelling) {
  qmtest::ScopedWorkDir dir;  // no word list: the rows only
  ASSERT_EQ(std::size(kSpellingCases), static_cast<size_t>(GameConfig::kRomajiRows));
  for (size_t i = 0; i < std::size(kSpellingCases); ++i) {
    const SpellingCase& c = kSpellingCases[i];
    ASSERT_EQ(c.row, static_cast<int>(i));
    for (int choice = 0; choice < 3; ++choice)
      EXPECT_EQ(Convert(c.reading, c.row, choice), c.keys[choice]) << "row " << c.row << ", choice " << choice;
  }
}

// Every other kana has one spelling; し, じ, ち, つ, ふ and ぁ type as their rows above.
const char* const kFixedCases[][2] = {
    {"あいうえお", "AIUEO"},
    {"かきくけこ", "KAKIKUKEKO"},
    {"さすせそ", "SASUSESO"},
    {"たてと", "TATETO"},
    {"なにぬねの", "NANINUNENO"},
    {"はひへほ", "HAHIHEHO"},
    {"まみむめも", "MAMIMUMEMO"},
    {"やゆよ", "YAYUYO"},
    {"らりるれろ", "RARIRURERO"},
    {"わを", "WAWO"},
    {"がぎぐげご", "GAGIGUGEGO"},
    {"ざずぜぞ", "ZAZUZEZO"},
    {"だぢづでど", "DADIDUDEDO"},
    {"ばびぶべぼ", "BABIBUBEBO"},
    {"ぱぴぷぺぽ", "PAPIPUPEPO"},
    {"きゃきゅきょぎゃぎゅぎょ", "KYAKYUKYOGYAGYUGYO"},
    {"ぢゃぢゅぢょにゃにゅにょ", "DYADYUDYONYANYUNYO"},
    {"ひゃひゅひょびゃびゅびょ", "HYAHYUHYOBYABYUBYO"},
    {"ぴゃぴゅぴょみゃみゅみょ", "PYAPYUPYOMYAMYUMYO"},
    {"りゃりゅりょ", "RYARYURYO"},
    {"ゃゅょぃぅぇぉ", "LYALYULYOLILULELO"},
    {"ー", "-"},
};

TEST(RomajiTable, EveryOtherKanaTypesItsOneSpelling) {
  qmtest::ScopedWorkDir dir;
  for (const auto& c : kFixedCases) EXPECT_EQ(Convert(c[0]), c[1]) << c[1];
  // A row added to the engine without a reading here is a row no test types.
  for (const FixedRomajiRow& row : kFixedRomaji) {
    const std::string kana = row.kana;
    bool typed = false;
    for (const SpellingCase& c : kSpellingCases) typed = typed || std::string(c.reading).find(kana) != std::string::npos;
    for (const auto& c : kFixedCases) typed = typed || std::string(c[0]).find(kana) != std::string::npos;
    EXPECT_TRUE(typed) << row.romaji;
  }
}

}  // namespace
