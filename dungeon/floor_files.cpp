/*
 * Parses a floor's two text files into CMapData. ReadGridRows fills cellType and the four faces of
 * each cell from up to kGridSize digit rows, and ComputeWallFaces then clears the faces that two
 * walls share. ReadObjectLines fills objectTypes and the map for each kind of object, reading
 * every line into one reused scratch record per kind, so a short line inherits its trailing fields
 * from the previous line of the same kind. ReopenDoors runs after the objects and turns the cells
 * of doors already marked done in the floor's progress back into open cells. Cells are indexed
 * column by column, as x * kGridSize + y.
 */
#include "dungeon/floor_files.h"

#include "core/grid_geometry.h"
#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "data/table_fields.h"

namespace {

using Fields = std::vector<std::string>;

// Indexes without a size check, so callers keep i below f.size(). ReadObjectLines reaches fields 0
// to 3 only after testing for at least 4 fields, and Take and ReadRewards test the size first.
int Field(const Fields& f, size_t i) { return qm::ParseInt(f[i]); }

// The line's own value where it has the field; otherwise the scratch record keeps the
// value of the previous line of its kind.
void Take(const Fields& f, size_t i, int& field) {
  if (i < f.size()) field = Field(f, i);
}

// Reward pairs (selector, id) from field `first` on. Both lists are emptied before every
// field, so only the line's last pair can remain, and only when the line ends with its id.
template <class Record>
void ReadRewards(const Fields& f, size_t first, Record& record, const CItemDb* itemDb) {
  record.items.clear();
  record.accessories.clear();
  int selector = 0;
  for (size_t k = first; k < f.size(); ++k) {
    record.items.clear();
    record.accessories.clear();
    const int value = Field(f, k);
    // Even offsets from `first` are selectors and odd offsets are the ids they qualify. On a box
    // line, field 5 is a selector and field 6 is its id.
    if ((k - first) % 2 == 0) {
      selector = value;
      continue;
    }
    // Without an item database the ids are still parsed, but nothing is added.
    if (!itemDb) continue;
    // Selector 0 names an item and selector 1 an accessory. Any other selector, or an id the
    // database does not find, adds nothing.
    if (selector == 0) {
      if (const ItemRecord* item = itemDb->FindItem(value)) record.items.push_back({item, 1});
    } else if (selector == 1) {
      const AccessoryRecord* accessory = nullptr;
      if (itemDb->FindAccessory(value, &accessory)) record.accessories.push_back({accessory, 1, 0});
    }
  }
}

// One scratch record per kind of object line: warps, both stairs, battle spots, boxes,
// both doors.
struct ScratchRecords {
  MapObjectHead warp, stairs;
  BattleSpotRecord spot;
  TreasureBoxRecord box;
  DoorRecord door;
  // Only the box's keyId is set here, so a first box line without field 4 gets key 0.
  ScratchRecords() { box.keyId = 0; }
};

// Enters the object in `objectTypes` and its own map; the first line naming a cell stays.
template <class Record>
Record* Insert(CMapData& map, CellMap<Record>& kindMap, const Record& record) {
  // objectTypes and every kind map share the CellKey, so lookups find the kind first and then
  // search the matching map with the same key.
  const int key = CellKey(record.x, record.y);
  map.objectTypes.emplace(key, record.type);
  // Returns the stored entry rather than the scratch record, so effectObjects refers to a copy
  // that later lines, which overwrite the scratch, leave alone.
  return &kindMap.emplace(key, record).first->second;
}

// Field 2 (the type) is read by the caller. The target cell in fields 4 and 5 is optional; when a
// line lacks it, the value is kept from the previous line of this kind.
void ReadHead(const Fields& f, MapObjectHead& head, int type) {
  head.x = Field(f, 0);
  head.y = Field(f, 1);
  head.type = type;
  head.side = Field(f, 3);
  Take(f, 4, head.targetX);
  Take(f, 5, head.targetY);
}

}  // namespace

void ReadGridRows(CCryptTextFile& file, CMapData& map) {
  Fields* fields = nullptr;
  for (int y = 0; y < kGridSize; ++y) {
    // A non-zero result means no record was read. The row is reported only while the file is open.
    if (file.ReadRecord(&fields) != 0) {
      if (file.is_open()) file.ReportBadLine(y + 1);  // the file ends before this row
      break;
    }
    const std::string& row = (*fields)[0];
    // A row of the right length that holds non-digits is reported but still used. Only a wrong
    // length stops the reading.
    if (row.size() != static_cast<size_t>(kGridSize) || row.find_first_not_of("0123456789") != std::string::npos)
      file.ReportBadLine();
    if (row.size() != static_cast<size_t>(kGridSize)) break;
    for (int x = 0; x < kGridSize; ++x) {
      // '0' gives 0 and '1' gives 1. A non-digit gives its distance from '0', so 'A' gives 17.
      const int value = static_cast<signed char>(row[x]) - '0';
      const int cell = x * kGridSize + y;
      map.cellType[cell] = value;
      // Every face starts with the cell's own value, which ComputeWallFaces needs in order to find
      // walls facing walls.
      for (int d = 0; d < 4; ++d) map.face[cell][d] = value;
    }
  }
}

void ComputeWallFaces(CMapData& map) {
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kGridStepX[d], ny = y + kGridStepY[d];
        if (!InGrid(nx, ny)) continue;
        int& here = map.face[x * kGridSize + y][d];
        // (d + 2) % 4 is the opposite direction, so for d = 1 the neighbour's face 3 is the one
        // looking back at this cell.
        int& there = map.face[nx * kGridSize + ny][(d + 2) % 4];
        // Only a pair that is 1 on both sides is cleared. Each pair is visited twice, and the
        // second visit finds both faces at 0 and changes nothing.
        if (here == 1 && there == 1) here = there = 0;
      }
    }
  }
}

FloorStart ReadObjectLines(CCryptTextFile& file, CMapData& map, const CItemDb* itemDb) {
  // Clears first so that objects of the floor loaded before do not carry over.
  map.ClearObjects();
  FloorStart start;
  ScratchRecords scratch;
  Fields* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    const Fields& f = *fields;
    // Fewer than 4 fields ends the object list. An empty line ends it without a report; anything
    // else is reported first.
    if (f.size() < 4) {
      if (!qm::IsEmptyLine(f)) file.ReportBadLine();  // the objects end here
      break;
    }
    const int type = Field(f, 2);
    switch (type) {
      case MAPOBJ_START:
        // Field 3 of a start line is the facing. When several start lines appear, the last one
        // read wins.
        start = {true, Field(f, 0), Field(f, 1), Field(f, 3)};
        break;
      case MAPOBJ_WARP: {
        ReadHead(f, scratch.warp, type);
        const MapObjectHead* stored = Insert(map, map.warps, scratch.warp);
        // Warps and battle spots also go into effectObjects, keyed by their cell.
        map.effectObjects.emplace(CellKey(stored->x, stored->y), stored);
        break;
      }
      case MAPOBJ_STAIRS_UP:
      case MAPOBJ_STAIRS_DOWN:
        ReadHead(f, scratch.stairs, type);
        Insert(map, map.stairs, scratch.stairs);
        break;
      case MAPOBJ_BATTLE: {
        BattleSpotRecord& spot = scratch.spot;
        spot.x = Field(f, 0);
        spot.y = Field(f, 1);
        spot.type = type;
        spot.monsterIndex = Field(f, 3);
        // Rewards start at field 4. A spot line of exactly 4 fields leaves both reward lists
        // empty, because ReadRewards clears them before its loop.
        ReadRewards(f, 4, spot, itemDb);
        const BattleSpotRecord* stored = Insert(map, map.battleSpots, spot);
        map.effectObjects.emplace(CellKey(stored->x, stored->y), stored);
        break;
      }
      case MAPOBJ_TREASURE: {
        TreasureBoxRecord& box = scratch.box;
        box.x = Field(f, 0);
        box.y = Field(f, 1);
        box.type = type;
        box.side = Field(f, 3);
        // A box's key is field 4 and its rewards start at field 5.
        Take(f, 4, box.keyId);
        ReadRewards(f, 5, box, itemDb);
        Insert(map, map.treasureBoxes, box);
        break;
      }
      case MAPOBJ_DOOR2:
      case MAPOBJ_DOOR3: {
        DoorRecord& door = scratch.door;
        door.x = Field(f, 0);
        door.y = Field(f, 1);
        door.type = type;
        door.side = Field(f, 3);
        // A door line without field 4 keeps the key of the previous door line.
        Take(f, 4, door.keyId);
        Insert(map, map.doors, door);
        break;
      }
      default:
        // An unknown type is reported, and reading goes on with the next line.
        file.ReportBadLine();  // not an object
        break;
    }
  }
  return start;
}

void ReopenDoors(CMapData& map, int floor) {
  // Floors from 0 to kDungeonFloors are accepted; anything else leaves the grid untouched.
  if (floor < 0 || floor > kDungeonFloors) return;
  // Only entries that are done and inside the grid are opened. The cell becomes 0, the value a '0'
  // in the grid file gives.
  for (const auto& [key, entry] : map.doorProgress[ProgressIndex(floor)])
    if (entry.done && InGrid(entry.x, entry.y)) map.cellType[entry.x * kGridSize + entry.y] = 0;
}
