// Any bytes as a slot's full save and summary: reading never crashes, a refused save changes
// nothing, and a save that loads is written again and loads back the same.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/town_context.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "scenes/save_game.h"

namespace {

void FillTables(CItemDb& d) {
  for (int i = 0; i < 3; ++i) {
    WeaponRecord w;
    w.id = i;
    d.weapons.push_back(w);
    GloveRecord g;
    g.id = i;
    d.gloves.push_back(g);
    StaffRecord s;
    s.id = i;
    d.staves.push_back(s);
    ArmorRecord a;
    a.id = i;
    d.armors.push_back(a);
    ItemRecord item;
    item.id = i + 1;
    item.category = 3;
    item.skillKeySlot = i * 3 - 1;
    d.items.push_back(item);
    AccessoryRecord accessory;
    accessory.id = i + 1;
    d.accessories.push_back(accessory);
  }
}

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/qmfuzz-save-XXXXXX";
  if (!::mkdtemp(dir) || ::chdir(dir) != 0) std::abort();
  ::mkdir("Data", 0755);
  ::mkdir("Data/Player", 0755);
  FillTables(g_ItemDb);
  return 0;
}

// The first byte: bit 0 the full save as text to encrypt (else as stored), bit 1 the same
// for the summary; bits 2 and up the split between the two files.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t rest = size - 1;
  const size_t split = rest ? (data[0] >> 2) * rest / 63 : 0;
  Write("Data/Player/Save0.csv", data + 1, split > rest ? rest : split, data[0] & 1);
  Write("Data/Player/SaveInfo0.csv", data + 1 + split, rest - split, data[0] & 2);

  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  if (infos.size() != 5 || (!infos[0].empty() && infos[0].size() != 7)) std::abort();

  auto scene = std::make_unique<CDungeonScene>();
  auto dungeon = std::make_unique<CDungeon>();
  bool help = false;
  scene->party.gold = 77;
  if (!LoadSaveFile(0, &scene->party, &g_ItemDb, dungeon.get(), &help)) {
    if (scene->party.gold != 77) std::abort();
    return 0;
  }
  const PlayerData& p = scene->party;
  if (p.gold < 0 || p.gold > 99999 || p.deepestFloor < 1 || p.deepestFloor > 4 || p.formation.size() > 3 || !p.skillKeys[0])
    std::abort();
  TownContext context;
  context.dungeonScene = scene.get();
  context.dungeon = dungeon.get();
  context.showHelp = &help;
  if (!SaveGame(&context, 1)) std::abort();
  auto again = std::make_unique<CDungeonScene>();
  auto dungeon2 = std::make_unique<CDungeon>();
  if (!LoadSaveFile(1, &again->party, &g_ItemDb, dungeon2.get(), &help)) std::abort();
  context.dungeonScene = again.get();
  context.dungeon = dungeon2.get();
  const std::string first = Read("Data/Player/Save1.csv");
  if (!SaveGame(&context, 1) || Read("Data/Player/Save1.csv") != first) std::abort();
  return 0;
}
