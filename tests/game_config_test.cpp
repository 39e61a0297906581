/*
 * Checks ReadConfigFile, which fills a GameConfig from the first record of the encrypted
 * Config.txt in the working directory. Each test works in its own ScopedWorkDir, writes a record
 * (or raw bytes), reads it and compares fields. Field 0 is the frame rate, 1 the screen, 2 the
 * view distance, 3 and 5 turn music and sound off, 4 and 6 are their volumes, 7 the text position,
 * and from 8 on there is one spelling choice per romaji row. Short, odd, garbled and foreign-key
 * files must still leave 25 choices and a view distance within its limits.
 */
#include "data/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32.h"
#include "tests/test_util.h"

namespace {

// A record of n fields that all hold the same text.
std::vector<std::string> Fields(size_t n, const char* value = "0") { return std::vector<std::string>(n, value); }

// Writes the fields as the file's only record, encrypted the way the reader decrypts it.
void WriteConfig(const std::vector<std::string>& fields) { qmtest::WriteCryptFile("Config.txt", {fields}); }

// Starts from a default GameConfig, so any field the file lacks shows its default.
GameConfig Read() {
  GameConfig c;
  ReadConfigFile(c);
  return c;
}

// Gives 25 rows of 0 with the listed (row, value) pairs set; each row must be below 25.
std::vector<int> Choices(std::initializer_list<std::pair<int, int>> set) {
  std::vector<int> v(25, 0);
  for (auto [row, value] : set) v[row] = value;
  return v;
}

void ExpectDefaults(const GameConfig& c) {
  EXPECT_EQ(c.frameStep, 2);
  EXPECT_EQ(c.fullScreen, 0);
  EXPECT_EQ(c.width, 800);
  EXPECT_EQ(c.height, 600);
  EXPECT_EQ(c.scaleX, 1.0f);
  EXPECT_EQ(c.scaleY, 1.0f);
  EXPECT_EQ(c.viewDistance, 11);
  EXPECT_EQ(c.bgmOn, 1);
  EXPECT_EQ(c.seOn, 1);
  EXPECT_EQ(c.bgmVolume, 50);
  EXPECT_EQ(c.seVolume, 50);
  EXPECT_EQ(c.titleBarHeight, 30);
  EXPECT_EQ(c.romajiChoice, std::vector<int>(25, 0));
}

TEST(ReadConfigFile, NoFileGivesDefaults) {
  qmtest::ScopedWorkDir dir;
  ExpectDefaults(Read());
}

// Field 1 "2" gives 1024x768, so both scales are 1024/800 = 768/600 = 1.28. Field 2 "4" gives view
// distance 13, and "1" in fields 3 and 5 turns music and sound off.
TEST(ReadConfigFile, FullRecordSetsEverySetting) {
  qmtest::ScopedWorkDir dir;
  std::vector<std::string> f = {"1", "2", "4", "1", "70", "1", "30", "1"};
  for (int r = 0; r < 25; ++r) f.push_back(std::to_string(r % 3));
  WriteConfig(f);
  GameConfig c = Read();
  EXPECT_EQ(c.frameStep, 1);
  EXPECT_EQ(c.width, 1024);
  EXPECT_EQ(c.height, 768);
  EXPECT_FLOAT_EQ(c.scaleX, 1.28f);
  EXPECT_FLOAT_EQ(c.scaleY, 1.28f);
  EXPECT_EQ(c.viewDistance, 13);
  EXPECT_EQ(c.bgmOn, 0);
  EXPECT_EQ(c.bgmVolume, 70);
  EXPECT_EQ(c.seOn, 0);
  EXPECT_EQ(c.seVolume, 30);
  EXPECT_EQ(c.alphabetAbove, 1);
  ASSERT_EQ(c.romajiChoice.size(), 25u);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(c.romajiChoice[r], r % 3);
}

// Screen "3" uses no fixed size: the desktop size is taken, and the scales follow it against
// 800x600.
TEST(ReadConfigFile, FullScreenTakesTheDesktopSize) {
  qmtest::ScopedWorkDir dir;
  auto f = Fields(33);
  f[1] = "3";
  WriteConfig(f);
  GameConfig c = Read();
  EXPECT_EQ(c.fullScreen, 1);
  EXPECT_EQ(c.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(c.height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_FLOAT_EQ(c.scaleX, c.width / 800.0f);
  EXPECT_FLOAT_EQ(c.scaleY, c.height / 600.0f);
}

TEST(ReadConfigFile, ShortRecordsAndOddFields) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
    int width, viewDistance, frameStep;
    std::vector<int> choices;
  };
  auto with = [](std::vector<std::string> f, size_t i, const char* v) { f[i] = v; return f; };
  std::vector<std::string> thirty = Fields(30, "1");
  std::vector<std::string> twenty = Fields(20, "2");
  std::vector<std::string> long40 = Fields(40, "2");
  // The view distance is 3v+1 for the field's number v: 0 gives 1, 1 gives 4, 2 gives 7 and 4
  // gives 13. A negative field ends at 0 and a huge one at kMaxViewDistance. Screen 0 and unknown
  // screens give width 640, and frame rate "01" is not taken as 1.
  const Case cases[] = {
      // Under 29 fields: fields 0 to 7 apply, the choices are all 0.
      {"20 fields", twenty, 1024, 7, 2, Choices({})},
      // 29 to 32 fields: the rows without a field are 0.
      {"30 fields", thirty, 800, 4, 1, [] { std::vector<int> v(25, 1); v[22] = v[23] = v[24] = 0; return v; }()},
      {"40 fields", long40, 1024, 7, 2, std::vector<int>(25, 2)},
      {"view distance 4", with(Fields(33), 2, "4"), 640, 13, 2, Choices({})},
      {"view distance without digits", with(Fields(33), 2, "x"), 640, 1, 2, Choices({})},
      {"view distance huge", with(Fields(33), 2, "99999999999"), 640, GameConfig::kMaxViewDistance, 2, Choices({})},
      {"view distance negative", with(Fields(33), 2, "-3"), 640, 0, 2, Choices({})},
      {"numbers like atoi", with(with(Fields(33), 2, " +2abc"), 8, "2x"), 640, 7, 2, Choices({{0, 2}})},
      {"unknown screen", with(Fields(33), 1, "7"), 640, 1, 2, Choices({})},
      {"frame rate not 1", with(Fields(33), 0, "01"), 640, 1, 2, Choices({})},
  };
  // Each case gets a fresh folder, so no earlier case's Config.txt is read.
  for (const Case& c : cases) {
    qmtest::ScopedWorkDir dir;
    WriteConfig(c.fields);
    GameConfig g = Read();
    EXPECT_EQ(g.width, c.width) << c.name;
    EXPECT_EQ(g.viewDistance, c.viewDistance) << c.name;
    EXPECT_EQ(g.frameStep, c.frameStep) << c.name;
    // Fields after the 25 choices land behind them, where nothing reads them.
    ASSERT_GE(g.romajiChoice.size(), 25u) << c.name;
    EXPECT_EQ(std::vector<int>(g.romajiChoice.begin(), g.romajiChoice.begin() + 25), c.choices) << c.name;
    EXPECT_EQ(g.titleBarHeight, 30) << c.name;
  }
}

// The five "2" fields give view distance 7 and music volume 2. alphabetAbove was set before the
// read and is kept, because field 7 is absent.
TEST(ReadConfigFile, ShortRecordKeepsTheTextPosition) {
  qmtest::ScopedWorkDir dir;
  WriteConfig(Fields(5, "2"));
  GameConfig c;
  c.alphabetAbove = 1;
  ReadConfigFile(c);
  EXPECT_EQ(c.alphabetAbove, 1);
  EXPECT_EQ(c.viewDistance, 7);
  EXPECT_EQ(c.bgmVolume, 2);
  EXPECT_EQ(c.seVolume, 50);  // field 6 is missing: its default
}

TEST(ReadConfigFile, GarbageAndForeignKeyGiveShortRecords) {
  // Random bytes, and a file encrypted with another key: both decrypt to garbage lines,
  // which read as a short record (or as odd fields) without a crash.
  std::string garbage;
  // A fixed pattern of 160 bytes, the same on every run.
  for (int i = 0; i < 160; ++i) garbage += static_cast<char>((i * 73 + 11) & 0xff);
  const std::string inputs[] = {garbage, std::string("\x01\x02\x03", 3)};
  for (const std::string& bytes : inputs) {
    qmtest::ScopedWorkDir dir;
    qmtest::WriteBytes("Config.txt", bytes);
    GameConfig c = Read();
    EXPECT_EQ(c.romajiChoice.size() >= 25, true);
    EXPECT_EQ(c.titleBarHeight, 30);
    EXPECT_GE(c.viewDistance, 0);
    EXPECT_LE(c.viewDistance, GameConfig::kMaxViewDistance);
  }
  qmtest::ScopedWorkDir dir;
  const std::string text = "1,2,3,0,50,0,50,0\n";
  // Eight settings and a newline, padded with zero bytes to 32, so that the cipher run without
  // padding gets whole 16-byte blocks.
  qmtest::WriteBytes("plain", text + std::string(32 - text.size(), '\0'));
  ASSERT_EQ(qmtest::RunCommand("openssl enc -e -camellia-128-ecb -nopad -K 00112233445566778899aabbccddeeff -in plain -out Config.txt"), 0);
  GameConfig c = Read();
  EXPECT_EQ(c.romajiChoice.size() >= 25, true);
  EXPECT_NE(c.width, 1024);  // not read as the text it was with the right key
}

}  // namespace
