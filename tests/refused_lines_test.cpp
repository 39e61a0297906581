// A line that a loader cannot use names its file and its line on stderr, once; the empty line
// every file ends with is no such line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/typing_engine.h"
#include "core/file_refusal.h"
#include "core/game_config.h"
#include "data/config_file.h"
#include "data/crypt_text_file.h"
#include "data/item_schema.h"
#include "dungeon/dungeon.h"
#include "dungeon/floor_files.h"
#include "tests/scratch_dir.h"
#include "tests/test_util.h"

namespace {

// Builds a line of `count` fields, each "1": Fields(3) is "1,1,1"; a count of 0 or 1 still gives
// one field.
std::string Fields(size_t count) {
  std::string line = "1";
  for (size_t i = 1; i < count; ++i) line += ",1";
  return line;
}

// One grid row of 25 identical cells; 25 such rows make a whole grid.
std::string Row(char cell) { return std::string(25, cell); }

// Each Load helper runs one loader as the game does, from files in the working folder; its result
// is dropped because only stderr is checked.
void LoadWords() {
  CTypingEngine engine;
  engine.Setup(GameConfig());
}

void LoadWeapons() {
  std::vector<WeaponRecord> weapons;
  LoadRecords(kWeaponTable, TableLinks{}, weapons);
}

void LoadConfig() {
  GameConfig config;
  ReadConfigFile(config);
}

void LoadGrid() {
  CMapData map;
  CCryptTextFile file;
  file.Load("Data\\Map\\map1.txt");
  ReadGridRows(file, map);
}

void LoadObjects() {
  CMapData map;
  CCryptTextFile file;
  file.Load("Data\\MapObject\\map_object1.txt");
  ReadObjectLines(file, map, nullptr);
}

TEST(RefusedLines, TheFirstLineALoaderCannotUseIsNamed) {
  // The field count of a full weapon line, so cases can build lines one short, which is refused,
  // and three long, which is accepted.
  const size_t weapon = std::size(kWeaponColumns);
  std::vector<std::string> grid(25, Row('0'));
  std::vector<std::string> shortGrid(grid.begin(), grid.begin() + 24);
  std::vector<std::string> letterGrid = grid;
  letterGrid[2][7] = 'x';
  const struct {
    const char* what;
    const char* file;
    std::vector<std::string> lines;
    // Called twice per case to show a file is named only once.
    std::function<void()> load;
    const char* line;  // what stderr holds
  } cases[] = {
      {"whole tables", "Data\\Battle\\Weapon.csv", {Fields(weapon), Fields(weapon + 3)}, LoadWeapons, ""},
      {"a short table line", "Data\\Battle\\Weapon.csv", {Fields(weapon), "", Fields(weapon - 1), "2,2"}, LoadWeapons,
       "QuillmarchV2: Data\\Battle\\Weapon.csv: bad line 3\n"},
      {"whole words", "Data\\WordList\\WordList.txt", {"犬,いぬ", "猫,ねこ"}, LoadWords, ""},
      {"three fields", "Data\\WordList\\WordList.txt", {"犬,いぬ", "a,b,c", "猫,ねこ"}, LoadWords,
       "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 2\n"},
      {"a word too long to show, then three fields", "Data\\WordList\\WordList.txt",
       {"犬,いぬ", qmtest::Repeated("あ", CTypingEngine::kMaxTextCharacters + 1) + ",あ", "a,b,c"}, LoadWords,
       "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 2\n"},
      {"a word of more keys than the line shows", "Data\\WordList\\WordList.txt",
       {"犬,いぬ", "客," + qmtest::Repeated("きゃ", 32), "猫,ねこ"}, LoadWords,
       "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 2\n"},
      {"a text wider than the line", "Data\\WordList\\WordList.txt",
       {qmtest::Repeated("あ", CTypingEngine::kMaxShownTextBytes / 2 + 1) + ",あ", "猫,ねこ"}, LoadWords,
       "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 1\n"},
      {"an empty reading", "Data\\WordList\\WordList.txt", {"犬,", "猫,ねこ"}, LoadWords,
       "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 1\n"},
      {"a whole grid", "Data\\Map\\map1.txt", grid, LoadGrid, ""},
      {"24 rows", "Data\\Map\\map1.txt", shortGrid, LoadGrid, "QuillmarchV2: Data\\Map\\map1.txt: bad line 25\n"},
      {"a letter in a row", "Data\\Map\\map1.txt", letterGrid, LoadGrid,
       "QuillmarchV2: Data\\Map\\map1.txt: bad line 3\n"},
      {"whole objects", "Data\\MapObject\\map_object1.txt", {"1,1,2,2", "3,3,9,0"}, LoadObjects, ""},
      {"no object", "Data\\MapObject\\map_object1.txt", {"1,1,2,2", "3,3,42,0", "1,2"}, LoadObjects,
       "QuillmarchV2: Data\\MapObject\\map_object1.txt: bad line 2\n"},
      {"a short object line", "Data\\MapObject\\map_object1.txt", {"1,1,2,2", "1,2"}, LoadObjects,
       "QuillmarchV2: Data\\MapObject\\map_object1.txt: bad line 2\n"},
      {"a whole record", "Config.txt", {Fields(33)}, LoadConfig, ""},
      {"too short a record", "Config.txt", {Fields(28)}, LoadConfig, "QuillmarchV2: Config.txt: bad line 1\n"},
  };
  for (const auto& c : cases) {
    qmtest::ScopedWorkDir dir;
    std::vector<std::vector<std::string>> records;
    // Each line is written as one single-field record, so its commas stay inside that one field.
    for (const std::string& line : c.lines) records.push_back({line});
    qmtest::WriteCryptFile(c.file, records);
    // Forgets which files were already named, so an earlier case's file cannot silence this one.
    qm::ForgetRefusedFiles();
    testing::internal::CaptureStderr();
    c.load();
    c.load();  // read again in the same run: named once
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.what;
  }
  // Leaves the memory of named files empty for the tests that follow.
  qm::ForgetRefusedFiles();
}

}  // namespace
