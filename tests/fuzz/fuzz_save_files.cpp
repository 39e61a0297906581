// Any bytes as a slot's full save and summary: reading never crashes, a refused save changes
// nothing, a save that loads holds its members within their bounds, and is written again and
// loads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/game_session.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "data/save_files.h"
#include "data/save_game.h"
#include "data/floor_progress.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/small_item_db.h"

namespace {

void Write(const char* path, const uint8_t* data, size_t size, bool plain) {
  if (plain) {
    CCryptTextFile file;
    file.Open(path, true);
    file.WriteRecord({std::string(reinterpret_cast<const char*>(data), size)});
    file.Flush();
    file.Close();
    return;
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

std::string Read(const char* path) {
  std::string s;
  FILE* f = std::fopen(path, "rb");
  if (!f) return s;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
  std::fclose(f);
  return s;
}

// A save of a party that holds some of everything, as the first input: both files as text.
void WriteSaveSeed() {
  if (!qmfuzz::SeedFolder()) return;
  auto session = std::make_unique<GameSession>();
  PlayerData& p = session->party;
  p.formation = {2, 0};
  p.gold = 1234;
  p.deepestFloor = 3;
  p.members[0].weapon = &g_ItemDb.weapons[1];
  p.members[1].glove = &g_ItemDb.gloves[2];
  p.members[2].staff = &g_ItemDb.staves[0];
  p.members[2].accessory = &g_ItemDb.accessories[1];
  p.items.push_back({&g_ItemDb.items[2], 1});
  p.accessories.push_back({&g_ItemDb.accessories[1], 1, 1});
  p.keys[g_ItemDb.items[0].id] = &g_ItemDb.items[0];
  session->progress.treasureProgress[ProgressIndex(2)][CellKey(3, 4)] = {3, 4, true, true, 2};
  session->showHelp = true;
  if (!SaveGame(*session, 0)) return;
  const auto save = qmfuzz::CryptText("Data/Player/Save0.csv");
  const auto info = qmfuzz::CryptText("Data/Player/SaveInfo0.csv");
  if (!save || !info) return;
  const size_t n = save->size();
  qmfuzz::WriteSeed("save", std::string{'\3', static_cast<char>(n & 0xff), static_cast<char>(n >> 8)} + *save + *info);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qmfuzz::EnterScratchFolder(argc, argv);
  std::filesystem::create_directories("Data/Player");
  qmfuzz::FillSmallItemDb(g_ItemDb);
  WriteSaveSeed();
  return 0;
}

// The first byte: bit 0 the full save as text to encrypt (else as stored), bit 1 the same
// for the summary; the next two the full save's length (low byte first; what is there at
// most); then the full save and the summary.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const size_t rest = size - 3;
  const size_t split = std::min<size_t>(data[1] | data[2] << 8, rest);
  Write("Data/Player/Save0.csv", data + 3, split, data[0] & 1);
  Write("Data/Player/SaveInfo0.csv", data + 3 + split, rest - split, data[0] & 2);

  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  if (infos.size() != 5 || (!infos[0].empty() && infos[0].size() != 7)) std::abort();

  auto session = std::make_unique<GameSession>();
  session->party.gold = 77;
  bool emptied = false;
  if (!LoadGame(*session, 0, g_ItemDb, [&] { emptied = true; })) {
    if (session->party.gold != 77 || emptied) std::abort();
    return 0;
  }
  const PlayerData& p = session->party;
  if (p.gold < 0 || p.gold > 99999 || p.deepestFloor < 1 || p.deepestFloor > 4 || p.formation.size() > 3 || !p.skillKeys[0])
    std::abort();
  for (const CharacterRecord& m : p.members)
    if (m.level < 1 || m.level > HighestLevel(m) || m.maxHp < 1 || m.maxHp > kMaxStat || m.hp < 0 || m.hp > m.maxHp ||
        m.exp < 0 || m.exp > kMaxExp || std::max({m.attack, m.magic, m.physicalDefence, m.magicDefence}) > kMaxStat ||
        std::min({m.attack, m.magic, m.physicalDefence, m.magicDefence}) < 0)
      std::abort();
  if (!emptied || !SaveGame(*session, 1)) std::abort();
  auto again = std::make_unique<GameSession>();
  if (!LoadGame(*again, 1, g_ItemDb, [] {})) std::abort();
  const std::string first = Read("Data/Player/Save1.csv");
  if (!SaveGame(*again, 1) || Read("Data/Player/Save1.csv") != first) std::abort();
  return 0;
}
