// The floor's map objects and the party's progress with them. Every object map and
// progress map is keyed by CellKey (x * 1000 + y).
#pragma once

#include <unordered_map>
#include <vector>

#include "data/player_data.h"

constexpr int kDungeonFloors = 4;
// Progress maps per kind: floors 1 to 4 at index floor - 1, the tutorial's floor 0 in a
// fifth map that is cleared with the rest and never saved.
constexpr int kProgressMaps = kDungeonFloors + 1;
inline int ProgressIndex(int floor) { return floor >= 1 && floor <= kDungeonFloors ? floor - 1 : kDungeonFloors; }

template <class T>
using CellMap = std::unordered_map<int, T>;

// Coordinates far outside the grid (the data does not limit them) wrap instead of overflowing.
inline int CellKey(int x, int y) {
  return static_cast<int>(static_cast<unsigned>(x) * 1000u + static_cast<unsigned>(y));
}

enum MapObjectType {
  MAPOBJ_START = 2,
  MAPOBJ_WARP = 3,
  MAPOBJ_BATTLE = 4,
  MAPOBJ_STAIRS_UP = 5,
  MAPOBJ_STAIRS_DOWN = 6,
  MAPOBJ_TREASURE = 7,
  MAPOBJ_DOOR2 = 8,  // opened only from its front, with a key
  MAPOBJ_DOOR3 = 9,  // opened from either side
};

// Warps and both stairs. For a warp the target is a cell on the same floor; for stairs
// the cell on the next or previous floor where the party arrives.
struct MapObjectHead {
  int x = 0;
  int y = 0;
  int side = 0;
  int type = 0;
  int targetX = 0;
  int targetY = 0;
};

struct DoorRecord {
  int x = 0;
  int y = 0;
  int side = 0;
  int type = 0;
  int keyId = 0;  // negative when no key is needed
};

// A placed battle; `items` and `accessories` are the reward (only `record` is used).
struct BattleSpotRecord {
  int x = 0;
  int y = 0;
  int type = 0;
  int monsterIndex = 0;  // index into the monster table's special monsters
  std::vector<InventoryEntry> items;
  std::vector<AccessoryEntry> accessories;
};

struct TreasureBoxRecord {
  int x = 0;
  int y = 0;
  int side = 0;
  int type = 0;
  std::vector<InventoryEntry> items;
  std::vector<AccessoryEntry> accessories;
  int keyId = -1;  // -1 when the box is not locked
};

// Warps and battle spots: `done` is set when the spot is won.
struct ProgressEntry {
  int x = 0;
  int y = 0;
  bool seen = false;
  bool done = false;
};

// Stairs, boxes and doors: `done` is set when the box or door is open; `extra` is 1 for
// stairs that lead down (0 up), and the opening motion's frame for boxes and doors.
struct ProgressEntryEx {
  int x = 0;
  int y = 0;
  bool seen = false;
  bool done = false;
  int extra = 0;
};
