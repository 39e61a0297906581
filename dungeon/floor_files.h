// The two data files of a floor: the cell grid (map%d.txt) and the map objects
// (map_object%d.txt), read into the dungeon's map data line by line.
#pragma once

#include "dungeon/dungeon.h"

class CCryptTextFile;

// Where the object file put the floor's start; `given` is false when it has no start line.
struct FloorStart {
  bool given = false;
  int x = 0;
  int y = 0;
  int facing = 0;
};

// Reads the grid rows from the loaded stream: one row per line until a line whose first
// field is not 25 bytes, or 25 rows. Rows the file does not give keep their values.
void ReadGridRows(CCryptTextFile& file, CMapData& map);
// Clears the faces between two neighbouring walls (faces toward the grid's edge stay).
void ComputeWallFaces(CMapData& map);
// Empties the object maps and reads the object lines from the loaded stream until a line
// of fewer than 4 fields. Rewards are looked up in `itemDb` (none when it is null).
FloorStart ReadObjectLines(CCryptTextFile& file, CMapData& map, const CItemDb* itemDb);
// Opened doors of that floor's progress (inside the grid) become open cells.
void ReopenDoors(CMapData& map, const FloorProgress& progress, int floor);
