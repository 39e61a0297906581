// Any bytes in any encrypted text file: no loader may crash. The first byte picks the
// loader and whether the rest is the file as stored (cipher text) or the text to store
// (encrypted here first, so that the fuzzer reaches the loaders' own parsing).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/typing_engine.h"
#include "core/genrand.h"
#include "data/config_file.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/se_effect_table.h"
#include "data/skill_table.h"
#include "game/load_tables.h"
#include "platform/path_map.h"
#include "scenes/ending_files.h"
#include "scenes/tutorial_script.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Loader {
  const char* path;  // the file the loader reads, as the game names it
  void (*load)();
};

void LoadRecords() {
  CCryptTextFile file;
  file.Load("Config.txt");
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
  }
  file.Close();
}

void LoadConfig() {
  GameConfig config;
  ReadConfigFile(config);
  if (config.romajiChoice.size() < 25 || config.viewDistance < 0 ||
      config.viewDistance > GameConfig::kMaxViewDistance)
    std::abort();
}

void LoadWordList() {
  CTypingEngine engine;
  engine.Setup(GameConfig());
  // Every word loaded fits the fight's letter line.
  for (const TypingWord& word : engine.words)
    if (word.keyString.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-") != std::string::npos ||
        word.displayLength != static_cast<int>(word.displayText.size() / 2) ||
        word.displayText.size() > CTypingEngine::kMaxShownTextBytes ||
        word.keyString.size() > CTypingEngine::kMaxShownKeys)
      std::abort();
  TypingWord picked;
  engine.PickWord(picked);
}

// The battle tables, wired to one another as the game start-up wires them.
void LoadTables() { LoadGameTables(0); }

void LoadMonsters() {
  LoadTables();
  g_MonsterTable.requestedFloor = 1;
  g_MonsterTable.Reload();
  MonsterRecord picked;
  g_MonsterTable.PickRandom(&picked);
  g_MonsterTable.PickSpecial(0, &picked);
  picked.ChooseSkill(GenrandInt32());
}

// Command lines come back upper-cased; every other line counts toward the longest.
void LoadEndingScript() {
  std::vector<std::string> lines;
  int longest = 0;
  ReadEndingScript("Data\\Ending\\Ending.txt", lines, longest);
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '@') {
      if (line.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) std::abort();
    } else if (static_cast<int>(line.size()) > longest) {
      std::abort();
    }
  }
}

// A picture's file never leaves its folder.
void LoadStaffRoll() {
  for (const StaffRollLine& line : ReadStaffRoll("Data\\Ending\\Staff.txt")) {
    const std::string path = StaffPicturePath(line.text);
    if (!line.picture && !path.empty()) std::abort();
    for (size_t start = 0; start <= path.size();) {
      size_t end = path.find_first_of("\\/", start);
      if (end == std::string::npos) end = path.size();
      if (path.compare(start, end - start, "..") == 0) std::abort();
      start = end + 1;
    }
  }
}

// Every kept record has a first field; commands and labels come back upper-cased.
void LoadTutorialScript() {
  TutorialScript script;
  ReadTutorialScript("Data\\Tutorial\\tutorial.txt", script);
  for (const std::vector<std::string>& record : script) {
    if (record.empty() || record[0].empty()) std::abort();
    if ((record[0][0] == '@' || record[0][0] == ':') &&
        record[0].find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
      std::abort();
  }
}

const Loader kLoaders[] = {
    {"Config.txt", LoadRecords},
    {"Config.txt", LoadConfig},
    {"Data\\WordList\\WordList.txt", LoadWordList},
    {"Data\\Battle\\Effect.csv", LoadEffectTable},
    {"Data\\Battle\\SE.csv", LoadSeTable},
    {"Data\\Battle\\Skill.csv", LoadTables},
    {"Data\\Battle\\Weapon.csv", LoadTables},
    {"Data\\Battle\\Glove.csv", LoadTables},
    {"Data\\Battle\\Staff.csv", LoadTables},
    {"Data\\Battle\\Armor.csv", LoadTables},
    {"Data\\Battle\\Accessories.csv", LoadTables},
    {"Data\\Battle\\Item.csv", LoadTables},
    {"Data\\Battle\\Monster1.csv", LoadMonsters},
    {"Data\\Ending\\Ending.txt", LoadEndingScript},
    {"Data\\Ending\\Staff.txt", LoadStaffRoll},
    {"Data\\Tutorial\\tutorial.txt", LoadTutorialScript},
};

// The folders of a game path, created below the working folder.
std::string Prepare(const char* gamePath) {
  std::string path = qm::MapPath(gamePath);
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  return path;
}

void WriteRaw(const char* path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(Prepare(path).c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void WritePlain(const char* path, const uint8_t* data, size_t size) {
  CCryptTextFile file;
  file.Open(Prepare(path).c_str(), true);
  file.WriteRecord({std::string(reinterpret_cast<const char*>(data), size)});
  file.Flush();
  file.Close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Each shipped file as the text to store, for the loader that reads it.
  for (size_t i = 0; i < sizeof kLoaders / sizeof kLoaders[0]; ++i) {
    std::string path = kLoaders[i].path;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (const auto text = qmfuzz::ShippedText(path))
      qmfuzz::WriteSeed(std::to_string(i), static_cast<char>(i << 1 | 1) + *text);
    // No Config.txt is shipped: one as the settings program writes it.
    if (kLoaders[i].load == LoadConfig)
      qmfuzz::WriteSeed("config", static_cast<char>(i << 1 | 1) + std::string("1,2,4,0,80,1,20,1,1,2,0,1,0,2,1,0,1,0,1,0,2,"
                                                                                "1,0,1,0,1,0,1,2,0,1,0,1"));
  }
  qmfuzz::EnterScratchFolder(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t count = sizeof kLoaders / sizeof kLoaders[0];
  const Loader& loader = kLoaders[(data[0] >> 1) % count];
  if (data[0] & 1)
    WritePlain(loader.path, data + 1, size - 1);
  else
    WriteRaw(loader.path, data + 1, size - 1);
  loader.load();
  return 0;
}
