#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/romaji_table.h"
#include "battle/typing_engine.h"
#include "tests/test_util.h"

namespace {

struct Selectable {
  const char* kana;
  std::vector<std::string> spellings;
};

// The rows as players know them from the settings program, written out once.
const Selectable kExpectedSelectable[] = {
    {"ぁ", {"XA", "LA"}},          {"うぃ", {"WI", "UXI", "ULI"}}, {"うぇ", {"WE", "WXE", "WLE"}},
    {"しぇ", {"SHE", "SYE"}},      {"しゃ", {"SHA", "SYA"}},       {"じゃ", {"JA", "JYA", "ZYA"}},
    {"しゅ", {"SHU", "SYU"}},      {"じゅ", {"JU", "JYU", "ZYU"}}, {"しょ", {"SHO", "SYO"}},
    {"じょ", {"JO", "JYO", "ZYO"}}, {"し", {"SI", "SHI"}},         {"じ", {"JI", "ZI"}},
    {"ちゃ", {"TYA", "CYA", "CHA"}}, {"ちゅ", {"TYU", "CYU", "CHU"}}, {"ちょ", {"TYO", "CYO", "CHO"}},
    {"ち", {"TI", "CHI"}},         {"つ", {"TU", "TSU"}},          {"てぃ", {"THI", "TEXI", "TELI"}},
    {"でぃ", {"DHI", "DEXI", "DELI"}}, {"ふぁ", {"FA", "FUXA", "FULA"}}, {"ふぃ", {"FI", "FUXI", "FULI"}},
    {"ふぇ", {"FE", "FUXE", "FULE"}}, {"ふぉ", {"FO", "FUXO", "FULO"}}, {"ふ", {"HU", "FU"}},
    {"ん", {"NN", "N"}},
};

const char* const kExpectedFixed[][2] = {
    {"きゃ", "KYA"}, {"きゅ", "KYU"}, {"きょ", "KYO"}, {"ぎゃ", "GYA"}, {"ぎゅ", "GYU"}, {"ぎょ", "GYO"},
    {"ぢゃ", "DYA"}, {"ぢゅ", "DYU"}, {"ぢょ", "DYO"}, {"にゃ", "NYA"}, {"にゅ", "NYU"}, {"にょ", "NYO"},
    {"ひゃ", "HYA"}, {"ひゅ", "HYU"}, {"ひょ", "HYO"}, {"びゃ", "BYA"}, {"びゅ", "BYU"}, {"びょ", "BYO"},
    {"ぴゃ", "PYA"}, {"ぴゅ", "PYU"}, {"ぴょ", "PYO"}, {"みゃ", "MYA"}, {"みゅ", "MYU"}, {"みょ", "MYO"},
    {"りゃ", "RYA"}, {"りゅ", "RYU"}, {"りょ", "RYO"},
    {"あ", "A"}, {"い", "I"}, {"う", "U"}, {"え", "E"}, {"お", "O"},
    {"か", "KA"}, {"き", "KI"}, {"く", "KU"}, {"け", "KE"}, {"こ", "KO"},
    {"さ", "SA"}, {"し", "SI"}, {"す", "SU"}, {"せ", "SE"}, {"そ", "SO"},
    {"た", "TA"}, {"ち", "TI"}, {"つ", "TU"}, {"て", "TE"}, {"と", "TO"},
    {"な", "NA"}, {"に", "NI"}, {"ぬ", "NU"}, {"ね", "NE"}, {"の", "NO"},
    {"は", "HA"}, {"ひ", "HI"}, {"ふ", "HU"}, {"へ", "HE"}, {"ほ", "HO"},
    {"ま", "MA"}, {"み", "MI"}, {"む", "MU"}, {"め", "ME"}, {"も", "MO"},
    {"や", "YA"}, {"ゆ", "YU"}, {"よ", "YO"},
    {"ら", "RA"}, {"り", "RI"}, {"る", "RU"}, {"れ", "RE"}, {"ろ", "RO"}, {"わ", "WA"}, {"を", "WO"},
    {"が", "GA"}, {"ぎ", "GI"}, {"ぐ", "GU"}, {"げ", "GE"}, {"ご", "GO"},
    {"ざ", "ZA"}, {"じ", "ZI"}, {"ず", "ZU"}, {"ぜ", "ZE"}, {"ぞ", "ZO"},
    {"だ", "DA"}, {"ぢ", "DI"}, {"づ", "DU"}, {"で", "DE"}, {"ど", "DO"},
    {"ば", "BA"}, {"び", "BI"}, {"ぶ", "BU"}, {"べ", "BE"}, {"ぼ", "BO"},
    {"ぱ", "PA"}, {"ぴ", "PI"}, {"ぷ", "PU"}, {"ぺ", "PE"}, {"ぽ", "PO"},
    {"ゃ", "LYA"}, {"ゅ", "LYU"}, {"ょ", "LYO"}, {"ぁ", "LA"}, {"ぃ", "LI"},
    {"ぅ", "LU"}, {"ぇ", "LE"}, {"ぉ", "LO"}, {"ー", "-"},
};

TEST(RomajiTable, EngineBuildsTheRowsInTheirOrder) {
  qmtest::ScopedWorkDir dir;
  CTypingEngine engine;
  engine.Setup(GameConfig());
  const size_t selectable = std::size(kExpectedSelectable);
  const size_t fixed = std::size(kExpectedFixed);
  ASSERT_EQ(selectable, 25u);
  ASSERT_EQ(fixed, 106u);
  ASSERT_EQ(engine.selectableKana.size(), selectable);
  ASSERT_EQ(engine.spellings.size(), selectable);
  for (size_t r = 0; r < selectable; ++r) {
    EXPECT_EQ(engine.selectableKana[r], kExpectedSelectable[r].kana) << "row " << r;
    EXPECT_EQ(engine.spellings[r], kExpectedSelectable[r].spellings) << "row " << r;
    EXPECT_EQ(kSelectableRomaji[r].spellingCount, static_cast<int>(kExpectedSelectable[r].spellings.size()));
  }
  ASSERT_EQ(engine.fixedKana.size(), fixed);
  ASSERT_EQ(engine.fixedRomaji.size(), fixed);
  for (size_t r = 0; r < fixed; ++r) {
    EXPECT_EQ(engine.fixedKana[r], kExpectedFixed[r][0]) << "row " << r;
    EXPECT_EQ(engine.fixedRomaji[r], kExpectedFixed[r][1]) << "row " << r;
  }
}

// What one kana types as under `choice` for every selectable row: a selectable row that
// contains the kana wins over the fixed rows, and ぁ (row 0) wins over ふぁ (row 19).
std::string Expected(const std::string& kana, int choice) {
  auto spelling = [&](size_t r) {
    const auto& s = kExpectedSelectable[r].spellings;
    return s[static_cast<size_t>(choice) < s.size() ? choice : 0];
  };
  if (kana == "ふぁ") return spelling(23) + spelling(0);
  for (size_t r = 0; r < std::size(kExpectedSelectable); ++r)
    if (kana == kExpectedSelectable[r].kana) return spelling(r);
  for (const auto& row : kExpectedFixed)
    if (kana == row[0]) return row[1];
  return "?";
}

TEST(RomajiTable, EveryRowTypesItsSpellingUnderEachChoice) {
  qmtest::ScopedWorkDir dir;
  for (int choice = 0; choice < 3; ++choice) {
    GameConfig config;
    config.romajiChoice.assign(GameConfig::kRomajiRows, choice);
    CTypingEngine engine;
    engine.Setup(config);
    std::vector<std::string> kana = engine.selectableKana;
    kana.insert(kana.end(), engine.fixedKana.begin(), engine.fixedKana.end());
    for (size_t i = 0; i < kana.size(); ++i) {
      const std::string& k = kana[i];
      EXPECT_EQ(engine.ConvertReading(k), Expected(k, choice)) << "choice " << choice << ", row " << i;
      // Inside a reading too: a unit keeps its spelling between other units.
      EXPECT_EQ(engine.ConvertReading("か" + k + "か"), "KA" + Expected(k, choice) + "KA") << "row " << i;
    }
  }
}

}  // namespace
