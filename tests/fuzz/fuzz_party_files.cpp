// Any bytes as NewPlayer.csv or TutorialPlayer.csv: both loaders survive, and the party
// points only at records of the tables.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/scene_id.h"
#include "data/crypt_text_file.h"
#include "data/floor_progress.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "scenes/new_game_scene.h"
#include "scenes/tutorial_party.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/small_item_db.h"

namespace {

// True when the pointer is null or points at an element of the table's storage; one past the last
// element, table.data() + size(), counts as outside.
template <class Record>
bool InTable(const Record* r, const std::vector<Record>& table) {
  return r == nullptr || (r >= table.data() && r < table.data() + table.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Each seed's first byte selects the loader at run time: '\0' clears bit 0 (NewPlayer), '\1'
  // sets bit 0 only (tutorial loader under SCENE_BATTLETEST), '\3' sets bits 0 and 1
  // (SCENE_TUTORIAL).
  if (const auto text = qmfuzz::ShippedText("Data/Player/NewPlayer.csv")) qmfuzz::WriteSeed("new", '\0' + *text);
  if (const auto text = qmfuzz::ShippedText("Data/Player/TutorialPlayer.csv")) {
    qmfuzz::WriteSeed("tutorial", '\1' + *text);
    qmfuzz::WriteSeed("battletest", '\3' + *text);
  }
  qmfuzz::EnterScratchFolder(argc, argv);
  // Created after entering the scratch folder, so it lies inside it.
  std::filesystem::create_directories("Data/Player");
  // The global table that both loaders receive and that the InTable checks below compare against.
  qmfuzz::FillSmallItemDb(g_ItemDb);
  return 0;
}

// The first byte picks the file and the loader; the rest is the file's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no selector byte.
  if (size == 0) return 0;
  const bool tutorial = data[0] & 1;
  CCryptTextFile file;
  file.Open(tutorial ? "Data\\Player\\TutorialPlayer.csv" : "Data\\Player\\NewPlayer.csv", true);
  file.WriteRecord({std::string(reinterpret_cast<const char*>(data + 1), size - 1)});
  file.Flush();
  file.Close();

  // Static, so the same object is reused from one input to the next.
  static PlayerData party;
  auto progress = std::make_unique<FloorProgress>();
  auto dungeon = std::make_unique<CDungeon>();
  if (tutorial) {
    g_Scene = data[0] & 2 ? SCENE_TUTORIAL : SCENE_BATTLETEST;
    SetupTutorialParty(0, &party, progress.get(), dungeon.get());
  } else {
    CNewGameScene scene;
    scene.party = &party;
    scene.progress = progress.get();
    scene.itemDb = &g_ItemDb;
    scene.dungeon = dungeon.get();
    scene.LoadNewPlayer();
  }
  // Each piece of equipment must be null or an element of its own table in g_ItemDb.
  for (const CharacterRecord& m : party.members)
    if (!InTable(m.weapon, g_ItemDb.weapons) || !InTable(m.glove, g_ItemDb.gloves) || !InTable(m.staff, g_ItemDb.staves) ||
        !InTable(m.armor, g_ItemDb.armors) || !InTable(m.accessory, g_ItemDb.accessories))
      std::abort();
  for (const InventoryEntry& e : party.items)
    if (!e.record) std::abort();
  for (const AccessoryEntry& e : party.accessories)
    if (!e.record) std::abort();
  return 0;
}
