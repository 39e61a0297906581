// Any bytes as a floor's grid and object files: the loader's line rules never crash, and the
// doors that progress reopens stay inside the grid.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/crypt_text_file.h"
#include "data/floor_progress.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/floor_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The text stored encrypted, as the game's files are.
void WritePlain(const char* path, const std::string& text) {
  CCryptTextFile file;
  file.Open(path, true);
  file.WriteRecord({text});
  file.Flush();
  file.Close();
}

CItemDb& SmallItemDb() {
  static CItemDb db = [] {
    CItemDb d;
    for (int id : {1, 5, 12}) {
      ItemRecord item;
      item.id = id;
      d.items.push_back(item);
      AccessoryRecord accessory;
      accessory.id = id;
      d.accessories.push_back(accessory);
    }
    return d;
  }();
  return db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int floor = 0; floor <= 4; ++floor) {
    const std::string n = std::to_string(floor);
    const auto grid = qmfuzz::ShippedText("Data/Map/map" + n + ".txt");
    const auto objects = qmfuzz::ShippedText("Data/MapObject/map_object" + n + ".txt");
    if (grid && objects) qmfuzz::WriteSeed("floor" + n, *grid + '\0' + *objects);
  }
  qmfuzz::EnterScratchFolder(argc, argv);
  return 0;
}

// The grid's text, a zero byte, the objects' text (a file's text ends at its first zero byte,
// so neither holds one).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = std::min(input.find('\0'), input.size());
  WritePlain("grid.txt", input.substr(0, split));
  WritePlain("objects.txt", split < input.size() ? input.substr(split + 1) : std::string());

  auto map = std::make_unique<CMapData>();
  CCryptTextFile file;
  file.Load("grid.txt");
  ReadGridRows(file, *map);
  ComputeWallFaces(*map);
  file.Load("objects.txt");
  const FloorStart start = ReadObjectLines(file, *map, &SmallItemDb());
  (void)start;
  auto progress = std::make_unique<FloorProgress>();
  for (const auto& [key, door] : map->doors)
    progress->doorProgress[ProgressIndex(1)][key] = {door.x, door.y, true, true, 0};
  ReopenDoors(*map, *progress, 1);
  // Every object is keyed by its cell, and the effect map points at warps and spots only.
  for (const auto& [key, type] : map->objectTypes)
    if (type < MAPOBJ_WARP || type > MAPOBJ_DOOR3) std::abort();
  for (const auto& [key, record] : map->effectObjects)
    if (!map->warps.count(key) && !map->battleSpots.count(key)) std::abort();
  for (const auto& [key, box] : map->treasureBoxes)
    if (box.items.size() + box.accessories.size() > 1) std::abort();
  return 0;
}
