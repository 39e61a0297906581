// The floor loader: the grid's line rules and wall faces, the object file's stop rule,
// first-line-wins, inherited fields and reward pairs, the doors that progress reopens, the
// resources LoadFloor loads, and the shipped floors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/load_tables.h"
#include "data/crypt_text_file.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/floor_files.h"
#include "platform/fmod/fmod.h"
#include "tests/platform_3d_util.h"
#include "tests/test_util.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> f;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    f.push_back(line.substr(start, comma - start));
  f.push_back(line.substr(start));
  return f;
}

Records Lines(const std::vector<std::string>& lines) {
  Records r;
  for (const std::string& l : lines) r.push_back(Split(l));
  return r;
}

// A small item table: item 12 and accessory 5 exist, item 99 and accessory 98 do not.
struct SmallItemDb {
  CItemDb db;
  SmallItemDb() {
    ItemRecord potion;
    potion.id = 12;
    db.items.push_back(potion);
    AccessoryRecord ring;
    ring.id = 5;
    db.accessories.push_back(ring);
  }
};

class FloorFiles : public ::testing::Test {
 protected:
  void ReadGrid(const std::vector<std::string>& rows) {
    qmtest::WriteCryptFile("grid.txt", Lines(rows));
    CCryptTextFile file;
    file.Load("grid.txt");
    ReadGridRows(file, map_);
    ComputeWallFaces(map_);
  }
  FloorStart ReadObjects(const std::vector<std::string>& lines) {
    qmtest::WriteCryptFile("objects.txt", Lines(lines));
    CCryptTextFile file;
    file.Load("objects.txt");
    return ReadObjectLines(file, map_, &items_.db);
  }
  int Cell(int x, int y) const { return map_.cellType[x * kGridSize + y]; }
  const int* Face(int x, int y) const { return map_.face[x * kGridSize + y]; }

  qmtest::ScopedWorkDir dir_;
  SmallItemDb items_;
  CMapData map_;
};

std::string Row(char c) { return std::string(kGridSize, c); }

TEST_F(FloorFiles, GridReadsAtMost25FullRowsAndKeepsTheRest) {
  std::vector<std::string> rows(26, Row('0'));
  rows[25] = Row('1');  // a 26th row is never read
  rows[3] = Row('7') + ",a comment after the row";
  ReadGrid(rows);
  EXPECT_EQ(Cell(0, 24), 0);
  EXPECT_EQ(Cell(4, 3), 7);
  EXPECT_EQ(Face(4, 3)[2], 7);

  // A row that is not 25 bytes ends the grid: the rows below keep the values they had.
  ReadGrid({Row('1'), Row('1').substr(1), Row('0')});
  EXPECT_EQ(Cell(0, 0), 1);
  EXPECT_EQ(Cell(0, 1), 0);
  EXPECT_EQ(Cell(0, 2), 0);
  EXPECT_EQ(Cell(0, 3), 7);
  // A signed byte below '0' gives a negative value.
  ReadGrid({std::string(kGridSize, '\xE0')});
  EXPECT_EQ(Cell(0, 0), static_cast<signed char>('\xE0') - '0');
}

TEST_F(FloorFiles, FacesBetweenTwoWallsAreDropped) {
  std::vector<std::string> rows(kGridSize, Row('0'));
  rows[0] = rows[1] = Row('1');
  rows[1][5] = '0';
  ReadGrid(rows);
  // Row 1 above open row 2 keeps its faces toward it; rows 0 and 1 face each other.
  EXPECT_EQ(Face(0, 1)[2], 1);
  EXPECT_EQ(Face(0, 1)[0], 0);
  EXPECT_EQ(Face(0, 0)[2], 0);
  // Toward the grid's edge the faces stay; along a row of walls they go.
  EXPECT_EQ(Face(0, 0)[0], 1);
  EXPECT_EQ(Face(0, 0)[1], 1);
  EXPECT_EQ(Face(3, 0)[3], 0);
  // Beside the open cell at (5, 1) the walls keep their faces toward it.
  EXPECT_EQ(Face(4, 1)[3], 1);
  EXPECT_EQ(Face(5, 0)[2], 1);
  EXPECT_EQ(Face(5, 1)[0], 0);
}

TEST_F(FloorFiles, ObjectLinesStopAtAShortLineAndSkipOtherTypes) {
  const FloorStart start = ReadObjects({"1,1,2,3", "2,2,3,0,4,4", "3,3,1,0,0", "4,4,12,0", "5,5,9,1", "6,6,8", "7,7,9,0,-1"});
  EXPECT_TRUE(start.given);
  EXPECT_EQ(start.facing, 3);
  EXPECT_EQ(map_.warps.size(), 1u);
  EXPECT_EQ(map_.doors.size(), 1u);  // the line of 3 fields ended the file
  EXPECT_EQ(map_.objectTypes.size(), 2u);
  EXPECT_FALSE(map_.doors.count(CellKey(7, 7)));
  // A second load empties the objects; a later start overrides an earlier one.
  const FloorStart again = ReadObjects({"1,1,2,1", "9,8,2,7"});
  EXPECT_TRUE(map_.objectTypes.empty() && map_.warps.empty() && map_.effectObjects.empty());
  EXPECT_EQ(again.x, 9);
  EXPECT_EQ(again.facing, 7);  // stored as it stands
  EXPECT_FALSE(ReadObjects({"", "1,1,2,0"}).given);
}

TEST_F(FloorFiles, TheFirstLineOfACellWins) {
  ReadObjects({"3,3,3,0,5,5", "3,3,4,1,0,12", "3,3,3,0,9,9", "3,3,7,2,-1,0,12"});
  EXPECT_EQ(map_.objectTypes.at(CellKey(3, 3)), MAPOBJ_WARP);
  EXPECT_EQ(map_.warps.at(CellKey(3, 3)).targetX, 5);
  // Other kinds still enter their own maps; the effect map keeps the warp.
  EXPECT_EQ(map_.battleSpots.at(CellKey(3, 3)).monsterIndex, 1);
  EXPECT_EQ(map_.treasureBoxes.count(CellKey(3, 3)), 1u);
  EXPECT_EQ(map_.effectObjects.at(CellKey(3, 3)), &map_.warps.at(CellKey(3, 3)));
}

TEST_F(FloorFiles, MissingFieldsInheritFromThePreviousLineOfTheirKind) {
  ReadObjects({"1,0,3,0,7,8", "2,0,9,1,4", "3,0,3,1", "4,0,6,2,11,12", "5,0,5,3", "6,0,8,0", "7,0,7,0",
               "8,0,7,1,3,0,12", "9,0,7,2"});
  EXPECT_EQ(map_.warps.at(CellKey(3, 0)).targetX, 7);
  EXPECT_EQ(map_.warps.at(CellKey(3, 0)).targetY, 8);
  EXPECT_EQ(map_.warps.at(CellKey(3, 0)).side, 1);
  // Both stairs share one scratch record, both doors another.
  EXPECT_EQ(map_.stairs.at(CellKey(5, 0)).targetX, 11);
  EXPECT_EQ(map_.stairs.at(CellKey(5, 0)).type, MAPOBJ_STAIRS_UP);
  EXPECT_EQ(map_.doors.at(CellKey(6, 0)).keyId, 4);
  // The first box without a key field gets 0; a later one the previous box's key.
  EXPECT_EQ(map_.treasureBoxes.at(CellKey(7, 0)).keyId, 0);
  EXPECT_EQ(map_.treasureBoxes.at(CellKey(9, 0)).keyId, 3);
  EXPECT_TRUE(map_.treasureBoxes.at(CellKey(9, 0)).items.empty());
}

TEST_F(FloorFiles, OnlyTheLastRewardPairOfALineCounts) {
  struct Case {
    std::string line;
    size_t items, accessories;
  };
  const Case cases[] = {
      {"3,4,7,0,-1,0,12,1,5", 0, 1},   // the item 12 is dropped, the accessory 5 kept
      {"3,4,7,0,-1,1,5,0,12", 1, 0},
      {"3,4,7,0,-1,0,12,1", 0, 0},     // ends with a selector
      {"3,4,7,0,-1", 0, 0},
      {"3,4,7,0,-1,0,99", 0, 0},       // an item the table lacks
      {"3,4,7,0,-1,1,98", 0, 0},
      {"3,4,7,0,-1,2,12", 0, 0},       // no such selector
      {"3,4,4,0", 0, 0},               // a battle spot of exactly 4 fields
      {"3,4,4,0,0,12", 1, 0},
  };
  for (const Case& c : cases) {
    ReadObjects({c.line});
    const int key = CellKey(3, 4);
    const auto& items = c.line[4] == '7' ? map_.treasureBoxes.at(key).items : map_.battleSpots.at(key).items;
    const auto& acc = c.line[4] == '7' ? map_.treasureBoxes.at(key).accessories : map_.battleSpots.at(key).accessories;
    EXPECT_EQ(items.size(), c.items) << c.line;
    EXPECT_EQ(acc.size(), c.accessories) << c.line;
  }
  ReadObjects({"3,4,7,0,-1,0,12,1,5"});
  const TreasureBoxRecord& box = map_.treasureBoxes.at(CellKey(3, 4));
  EXPECT_EQ(box.keyId, -1);
  EXPECT_EQ(box.side, 0);
  EXPECT_EQ(box.accessories[0].record->id, 5);
}

TEST_F(FloorFiles, ObjectsOutsideTheGridAreKeptAndDoorsReopenInsideIt) {
  ReadObjects({"30,2,9,0,-1", "2147483647,2147483647,3,0,1,1", "4,5,8,0,7"});
  EXPECT_EQ(map_.doors.count(30002), 1u);
  EXPECT_EQ(map_.warps.size(), 1u);
  ReadGrid(std::vector<std::string>(kGridSize, Row('8')));
  FloorProgress progress;
  progress.doorProgress[ProgressIndex(2)][CellKey(4, 5)] = {4, 5, true, true, 30};
  progress.doorProgress[ProgressIndex(2)][CellKey(6, 6)] = {6, 6, true, false, 0};
  progress.doorProgress[ProgressIndex(2)][30002] = {30, 2, true, true, 0};
  progress.doorProgress[ProgressIndex(3)][CellKey(7, 7)] = {7, 7, true, true, 0};
  ReopenDoors(map_, progress, 2);
  EXPECT_EQ(Cell(4, 5), 0);
  EXPECT_EQ(Cell(6, 6), 8);
  EXPECT_EQ(Cell(7, 7), 8);  // another floor's door
}

// LoadFloor on the record backend: the floor's models and sounds through the kit and the
// music, then its two files; a start outside the grid is moved onto it.
TEST(LoadFloor, LoadsTheResourcesAndBothFiles) {
  qmtest::ScopedWorkDir dir;
  qm3dtest::StartKit(qm::VideoBackend::kRecord, 800, 600);
  FSOUND_Init(32000, 64, 0);
  std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
  qmtest::WriteCryptFile("Data\\Map\\map2.txt", Lines(std::vector<std::string>(kGridSize, Row('8'))));
  qmtest::WriteCryptFile("Data\\MapObject\\map_object2.txt", Lines({"40,-3,2,9", "4,5,8,0,7"}));
  auto dungeon = std::make_unique<CDungeon>();
  FloorProgress progress;
  dungeon->progress = &progress;
  dungeon->requestedFloor = 2;
  dungeon->bgmPath[2] = "Material\\BGM\\area2.mp3";
  progress.doorProgress[ProgressIndex(2)][CellKey(4, 5)] = {4, 5, true, true, 0};
  dungeon->LoadFloor();
  EXPECT_EQ(dungeon->startX, 24);
  EXPECT_EQ(dungeon->startY, 0);
  EXPECT_EQ(dungeon->startFacing, 9);
  EXPECT_EQ(dungeon->mapData.cellType[4 * kGridSize + 5], 0);
  EXPECT_EQ(dungeon->mapData.cellType[4 * kGridSize + 6], 8);
  for (int model : {dungeon->groundModel, dungeon->wallModel, dungeon->treasureModel, dungeon->stairsModel,
                    dungeon->wallStairsModel, dungeon->circleModel, dungeon->circleBaseModel, dungeon->door2Model,
                    dungeon->door3Model, dungeon->bossModel, dungeon->groundTexture, dungeon->doorTexture,
                    dungeon->lockTexture, dungeon->light})
    EXPECT_GT(model, 0);
  EXPECT_NE(dungeon->groundTexture, dungeon->wallTexture);  // each model its own floor texture
  EXPECT_EQ(dungeon->door2LockMaterial, 1);                 // "mat2" of the door
  EXPECT_GT(dungeon->treasureMotionFrames, 0);
  EXPECT_GT(dungeon->door2MotionFrames, 0);
  EXPECT_GE(dungeon->bossPart, 0);
  EXPECT_NE(dungeon->bgmSample, nullptr);
  EXPECT_EQ(dungeon->lightColour[3], 215);
  FSOUND_Sample_Free(dungeon->bgmSample);
  FSOUND_Close();
  qm::harness::End();
}

// The shipped floors: each object line of the sources is loaded, with its reward.
TEST(LoadFloor, ShippedFloorsHoldWhatTheirSourcesGive) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(QM_BIN_DIR);
  LoadGameTables(0);
  for (int n = 0; n <= kDungeonFloors; ++n) {
    std::map<int, int> byType;
    int rewards = 0;
    std::ifstream source(std::string(QM_SOURCE_DIR) + "/content/data/MapObject/map_object" + std::to_string(n) + ".txt");
    for (std::string line; std::getline(source, line);) {
      if (line.empty() || line[0] == '#') continue;
      const auto f = Split(line);
      ++byType[std::stoi(f[2])];
      rewards += (f[2] == "7" && f.size() == 7) || (f[2] == "4" && f.size() == 6);
    }
    CMapData map;
    CCryptTextFile file;
    file.Load(("Data\\Map\\map" + std::to_string(n) + ".txt").c_str());
    ReadGridRows(file, map);
    file.Load(("Data\\MapObject\\map_object" + std::to_string(n) + ".txt").c_str());
    const FloorStart start = ReadObjectLines(file, map, &g_ItemDb);
    EXPECT_TRUE(start.given) << n;
    EXPECT_EQ(map.cellType[start.x * kGridSize + start.y], 0) << n;
    EXPECT_EQ(map.warps.size(), static_cast<size_t>(byType[3])) << n;
    EXPECT_EQ(map.battleSpots.size(), static_cast<size_t>(byType[4])) << n;
    EXPECT_EQ(map.stairs.size(), static_cast<size_t>(byType[5] + byType[6])) << n;
    EXPECT_EQ(map.treasureBoxes.size(), static_cast<size_t>(byType[7])) << n;
    EXPECT_EQ(map.doors.size(), static_cast<size_t>(byType[8] + byType[9])) << n;
    int loadedRewards = 0;
    for (const auto& [key, box] : map.treasureBoxes) loadedRewards += static_cast<int>(box.items.size() + box.accessories.size());
    for (const auto& [key, spot] : map.battleSpots) loadedRewards += static_cast<int>(spot.items.size() + spot.accessories.size());
    EXPECT_EQ(loadedRewards, rewards) << n;
  }
  std::filesystem::current_path(previous);
}

}  // namespace
