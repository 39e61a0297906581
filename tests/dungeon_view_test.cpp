// The 3D dungeon on the record backend: which cells are marked, the order the map walk
// draws them in, the pieces of stairs, boxes and doors, the opening motions, the warp
// circles and battle-spot figures, and the floor's music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/record_3d.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "tests/test_util.h"

namespace {

using qm::e3d::ModelRecord;

struct Piece {
  std::string model;  // file name
  float x, y, z, yaw;
};

bool operator==(const Piece& a, const Piece& b) {
  return a.model == b.model && std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f &&
         std::fabs(a.z - b.z) < 0.01f && std::fabs(a.yaw - b.yaw) < 0.01f;
}

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << p.model << " (" << p.x << ", " << p.y << ", " << p.z << ") yaw " << p.yaw;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

std::vector<const ModelRecord*> ModelDraws() {
  std::vector<const ModelRecord*> out;
  for (const auto& r : qm::e3d::Records())
    if (r.kind == qm::e3d::RecordKind::kModel) out.push_back(r.model.get());
  return out;
}

std::vector<Piece> Pieces() {
  std::vector<Piece> out;
  for (const ModelRecord* m : ModelDraws()) out.push_back({FileName(m->path), m->pos[0], m->pos[1], m->pos[2], m->dir[1]});
  return out;
}

// The cells whose floor tile was drawn, in drawing order.
std::vector<std::pair<int, int>> FloorCells() {
  std::vector<std::pair<int, int>> out;
  for (const Piece& p : Pieces())
    if (p.model == "ground.sig" && p.y == 0.0f)
      out.emplace_back(static_cast<int>(std::lround(-p.x / 3000)), static_cast<int>(std::lround(p.z / 3000)));
  return out;
}

// A floor of the given grid and objects in a scratch bin folder, loaded into a dungeon of
// its own on the record backend.
class DungeonView : public ::testing::Test {
 protected:
  void Load(const std::vector<std::string>& grid, const std::vector<std::vector<std::string>>& objects,
            int viewDistance = 11, int floor = 1) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& row : grid) rows.push_back({row});
    const std::string n = std::to_string(floor);
    qmtest::WriteCryptFile("Data\\Map\\map" + n + ".txt", rows);
    qmtest::WriteCryptFile("Data\\MapObject\\map_object" + n + ".txt", objects);
    if (!std::filesystem::exists("Material"))
      std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
    if (!screen_) {
      qm::RunOptions run;
      run.video = qm::VideoBackend::kRecord;
      run.virtualClock = true;
      screen_ = qm::harness::StartKit(run, 800, 600);
      FSOUND_Init(32000, 64, 0);
    }
    GameConfig config;
    config.viewDistance = viewDistance;
    config.frameStep = 2;
    dungeon_.Init(screen_, config, nullptr, &progress_);
    dungeon_.requestedFloor = floor;
    dungeon_.SyncFloor();
    qm::e3d::ClearRecords();
  }
  void TearDown() override {
    FSOUND_Close();
    qm::harness::End();
  }

  int Marked() const { return static_cast<int>(std::count(std::begin(dungeon_.visible), std::end(dungeon_.visible), 1)); }
  bool IsMarked(int x, int y) const { return dungeon_.visible[x * 25 + y] == 1; }

  qmtest::ScopedWorkDir dir_;
  int screen_ = 0;
  CDungeon dungeon_;
  FloorProgress progress_;
};

std::vector<std::string> OpenGrid() { return std::vector<std::string>(25, std::string(25, '0')); }

TEST_F(DungeonView, MarkedCellsFollowTheFacingsAndNeverExceedTheGrid) {
  Load(OpenGrid(), {});
  struct Case {
    int x, y, f, g, distance, marked;
  } cases[] = {
      {12, 12, 0, 0, 11, 121},  // straight
      {12, 12, 0, 1, 11, 231},  // a quarter turn adds the far corner
      {12, 12, 3, 2, 11, 231},
      {12, 12, 0, 2, 11, 231},  // an about-face: both squares, no corner
      {0, 0, 0, 0, 11, 6},      // columns 0..5 of row 0
      {12, 12, 1, 1, 1, 1},     // only the party's cell
      {12, 12, 0, 0, 0, 0},
      {12, 12, 0, 0, -5, 0},
      {12, 12, 0, 1, 49, 481},
      {12, 12, 0, 0, 1000000, 325},  // cut to 49
  };
  for (const Case& c : cases) {
    dungeon_.config.viewDistance = c.distance;
    dungeon_.Update(c.x, c.y, c.f, c.g);
    EXPECT_EQ(Marked(), c.marked) << c.x << "," << c.y << " " << c.f << "->" << c.g << " D " << c.distance;
  }
  // The turn from 0 to 1 at (12, 12): the square toward y-1, the one toward x-1 and the
  // corner between them.
  dungeon_.config.viewDistance = 11;
  dungeon_.Update(12, 12, 0, 1);
  EXPECT_TRUE(IsMarked(17, 2) && IsMarked(7, 12) && IsMarked(2, 17) && IsMarked(12, 17));
  EXPECT_TRUE(IsMarked(2, 2) && IsMarked(6, 6) && IsMarked(2, 10));
  EXPECT_FALSE(IsMarked(1, 2) || IsMarked(18, 2) || IsMarked(13, 13) || IsMarked(12, 18) || IsMarked(12, 1));
}

TEST_F(DungeonView, TheMapWalkIsDepthFirstFromThePartysCell) {
  Load(OpenGrid(), {});
  struct Case {
    int x, y, facing, distance;
    std::vector<std::pair<int, int>> order;
  } cases[] = {
      // Neighbours are tried toward x-1, x+1, y-1, y+1, each when its turn comes.
      {2, 2, 0, 2, {{2, 2}, {1, 2}, {1, 1}, {2, 1}}},
      {2, 2, 2, 2, {{2, 2}, {3, 2}, {3, 3}, {2, 3}}},
      {2, 2, 1, 2, {{2, 2}, {1, 2}, {1, 3}, {2, 3}}},
      {5, 5, 3, 4, {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {8, 4}, {7, 4}, {6, 4}, {5, 4}, {5, 3},
                    {6, 3}, {7, 3}, {8, 3}, {8, 6}, {7, 6}, {6, 6}, {5, 6}}},
      {2, 2, 0, 0, {{2, 2}}},  // nothing marked: the party's cell alone
  };
  for (const Case& c : cases) {
    dungeon_.config.viewDistance = c.distance;
    dungeon_.Update(c.x, c.y, c.facing, c.facing);
    qm::e3d::ClearRecords();
    dungeon_.RenderMap(c.x, c.y);
    EXPECT_EQ(FloorCells(), c.order) << c.x << "," << c.y << " facing " << c.facing;
    EXPECT_EQ(Marked(), 0) << "the walk consumes the marks";
  }
  // A whole turn's view: every marked cell once, floor and ceiling.
  dungeon_.config.viewDistance = 11;
  dungeon_.Update(12, 12, 0, 1);
  qm::e3d::ClearRecords();
  dungeon_.RenderMap(12, 12);
  const auto cells = FloorCells();
  EXPECT_EQ(cells.size(), 231u);
  const std::set<std::pair<int, int>> distinct(cells.begin(), cells.end());
  EXPECT_EQ(distinct.size(), 231u);
  EXPECT_EQ(ModelDraws().size(), 462u);
}

TEST_F(DungeonView, WallsAndObjectsArePlacedAsTheirSidesSay) {
  std::vector<std::string> grid = OpenGrid();
  grid[2][2] = '1';  // a lone wall cell: four faces
  grid[2][4] = '1';  // a pair of walls: no face between them
  grid[2][5] = '1';
  grid[5][5] = '5';
  grid[5][8] = '6';
  grid[5][11] = '7';
  grid[5][14] = '8';
  grid[5][17] = '9';
  Load(grid, {{"5", "5", "5", "0", "3", "3"},
              {"8", "5", "6", "3", "3", "3"},
              {"11", "5", "7", "1", "-1", "0", "1"},
              {"14", "5", "8", "2", "5"},
              {"17", "5", "9", "0", "-1"}});
  struct Case {
    int x, y;
    std::vector<Piece> pieces;
  } cases[] = {
      {2, 2, {{"wall.sig", -6000, 1500, 4500, 0}, {"wall.sig", -4500, 1500, 6000, 90},
              {"wall.sig", -6000, 1500, 7500, 0}, {"wall.sig", -7500, 1500, 6000, 90}}},
      {4, 2, {{"wall.sig", -12000, 1500, 4500, 0}, {"wall.sig", -10500, 1500, 6000, 90},
              {"wall.sig", -12000, 1500, 7500, 0}}},
      // Up stairs used from y-1: the flight climbs toward y+1, walls beside both cells.
      {5, 5, {{"Stairs.sig", -15000, 0, 15000, 180}, {"Stairs.sig", -15000, 3000, 18000, 180},
              {"wall.sig", -16500, 4500, 15000, 90}, {"wall.sig", -13500, 4500, 15000, 90},
              {"wall.sig", -16500, 4500, 18000, 90}, {"wall.sig", -13500, 4500, 18000, 90}}},
      // Down stairs used from x+1: a ceiling, the flight going down toward x-1.
      {8, 5, {{"ground.sig", -24000, 3000, 15000, 0}, {"Stairs.sig", -24000, -3000, 15000, 90},
              {"wall.sig", -24000, -1500, 13500, 0}, {"wall.sig", -24000, -1500, 16500, 0},
              {"wall_stairs.sig", -21000, -3000, 15000, 90}, {"wall.sig", -21000, -1500, 13500, 0},
              {"wall.sig", -21000, -1500, 16500, 0}}},
      {11, 5, {{"ground.sig", -33000, 0, 15000, 0}, {"ground.sig", -33000, 3000, 15000, 0},
               {"TreasureBox.sig", -33000, 0, 15000, -90}}},
      {14, 5, {{"ground.sig", -42000, 0, 15000, 0}, {"ground.sig", -42000, 3000, 15000, 0},
               {"door2.sig", -42000, 0, 15000, -180}}},
      {17, 5, {{"ground.sig", -51000, 0, 15000, 0}, {"ground.sig", -51000, 3000, 15000, 0},
               {"door3.sig", -51000, 0, 15000, 0}}},
  };
  for (const Case& c : cases) {
    qm::e3d::ClearRecords();
    dungeon_.config.viewDistance = 0;
    dungeon_.Update(c.x, c.y, 0, 0);
    dungeon_.RenderMap(c.x, c.y);
    EXPECT_EQ(Pieces(), c.pieces) << "cell " << c.x << "," << c.y;
  }
  // Every piece went through the view test and was drawn opaque and lit.
  for (const ModelRecord* m : ModelDraws()) EXPECT_TRUE(!m->translucent && m->lit);
}

TEST_F(DungeonView, AnOpenedLidSwingsOneFrameStepADrawnFrameAndStaysOpen) {
  std::vector<std::string> grid = OpenGrid();
  grid[5][5] = '7';
  grid[6][5] = '7';
  Load(grid, {{"5", "5", "7", "0", "-1", "0", "1"}, {"5", "6", "7", "0", "-1", "0", "1"}});
  auto& progress = progress_.treasureProgress[0];
  progress[CellKey(5, 5)] = ProgressEntryEx{5, 5, true, false, 0};
  progress[CellKey(5, 6)] = ProgressEntryEx{5, 6, true, true, dungeon_.treasureMotionFrames};
  auto boxFrame = [&](int y) {
    qm::e3d::ClearRecords();
    dungeon_.RenderObjects(5, y);
    return ModelDraws().back()->frame;
  };
  EXPECT_EQ(boxFrame(5), 0);  // closed
  EXPECT_EQ(boxFrame(6), dungeon_.treasureMotionFrames) << "opened before: fully open at once";
  progress[CellKey(5, 5)].done = true;
  ASSERT_GT(dungeon_.treasureMotionFrames, 4);
  std::vector<int> frames;
  for (int i = 0; i < dungeon_.treasureMotionFrames; ++i) frames.push_back(boxFrame(5));
  EXPECT_EQ(frames[0], 2);
  EXPECT_EQ(frames[1], 4);
  EXPECT_EQ(frames.back(), dungeon_.treasureMotionFrames);
  EXPECT_EQ(progress[CellKey(5, 5)].extra, dungeon_.treasureMotionFrames);
}

TEST_F(DungeonView, WarpsAndFiguresAreDrawnFarFirstWithTheSpotLight) {
  Load(OpenGrid(), {{"12", "8", "3", "0", "1", "1"},
                    {"12", "5", "4", "0"},
                    {"11", "9", "4", "1"},
                    {"13", "7", "4", "2"}});
  progress_.spotProgress[0][CellKey(13, 7)] = ProgressEntry{13, 7, true, true};  // won
  dungeon_.Update(12, 12, 0, 0);
  dungeon_.RenderMap(12, 12);
  qm::e3d::ClearRecords();
  dungeon_.RenderEffects(0);
  EXPECT_TRUE(dungeon_.visibleRecords.empty());
  const auto draws = ModelDraws();
  ASSERT_EQ(draws.size(), 5u);
  // Facing y-1, the far records come first: the spot at y 5, the warp at y 8, the spot at y 9.
  EXPECT_EQ(FileName(draws[0]->path), "boss.sig");
  EXPECT_EQ(draws[0]->pos[2], 15000.0f);
  EXPECT_EQ(FileName(draws[1]->path), "magic_circle_base.sig");
  EXPECT_EQ(FileName(draws[2]->path), "magic_circle2.sig");
  EXPECT_EQ(FileName(draws[3]->path), "magic_circle2.sig");
  EXPECT_EQ(FileName(draws[4]->path), "boss.sig");
  EXPECT_EQ(draws[4]->pos[2], 27000.0f);
  // The rings bob with the phase, two sizes; base and rings translucent and unlit.
  const float p = 100.0f * std::sin(10.0f * 3.14159265f / 180.0f) - 100.0f;
  EXPECT_FLOAT_EQ(draws[1]->pos[1], 1.0f);
  EXPECT_NEAR(draws[2]->pos[1], p, 0.01f);
  EXPECT_FLOAT_EQ(draws[2]->scale[0], 0.8f);
  EXPECT_FLOAT_EQ(draws[3]->scale[0], 1.0f);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(draws[i]->translucent && !draws[i]->lit);
  // Each figure carries the light at its own height; the angle moves once per figure.
  EXPECT_FLOAT_EQ(draws[0]->pos[1], 1000.0f);
  EXPECT_NEAR(draws[4]->pos[1], 350.0f * std::sin(2.0f * 3.14159265f / 180.0f) + 1000.0f, 0.01f);
  for (int i : {0, 4}) {
    EXPECT_TRUE(draws[i]->translucent && draws[i]->lit);
    ASSERT_EQ(draws[i]->lights.size(), 1u);
    EXPECT_EQ(draws[i]->lights[0].range, 3000.0f);
    EXPECT_EQ(draws[i]->lights[0].y, draws[i]->pos[1]);
  }
  EXPECT_EQ(dungeon_.effectAngle, 4);

  // With no figure in view the light is parked and off.
  dungeon_.Update(12, 12, 2, 2);
  dungeon_.RenderMap(12, 12);
  dungeon_.RenderEffects(2);
  qm::e3d::ClearRecords();
  dungeon_.Update(12, 12, 2, 2);
  dungeon_.RenderMap(12, 12);
  for (const ModelRecord* m : ModelDraws()) EXPECT_TRUE(m->lights.empty());
}

TEST_F(DungeonView, TheFloorsMusicLoopsOutsideBattlesAndTheFirstFloorPlacesTheParty) {
  Load(OpenGrid(), {{"3", "4", "2", "1"}});
  EXPECT_EQ(dungeon_.loadedFloor, 1);
  EXPECT_EQ(dungeon_.placeAtStart, 1);
  EXPECT_EQ(dungeon_.startX, 3);
  EXPECT_TRUE(FSOUND_IsPlaying(dungeon_.bgmChannel));
  g_Scene = g_ActiveScene = SCENE_DUNGEON;
  dungeon_.StopBgm(0, SCENE_DUNGEON);
  EXPECT_TRUE(FSOUND_IsPlaying(dungeon_.bgmChannel));
  dungeon_.StopBgm(4, SCENE_DUNGEON);  // a battle
  EXPECT_FALSE(FSOUND_IsPlaying(dungeon_.bgmChannel));
  dungeon_.SyncFloor();  // the first battle-free frame starts it again
  EXPECT_TRUE(FSOUND_IsPlaying(dungeon_.bgmChannel));
  dungeon_.StopBgm(0, SCENE_TOWN);  // leaving
  EXPECT_FALSE(FSOUND_IsPlaying(dungeon_.bgmChannel));

  // Another floor: the old one is released, the party keeps its place.
  qmtest::WriteCryptFile("Data\\Map\\map2.txt", {{std::string(25, '0')}});
  qmtest::WriteCryptFile("Data\\MapObject\\map_object2.txt", {{"9", "9", "2", "0"}});
  dungeon_.placeAtStart = 0;
  dungeon_.requestedFloor = 2;
  dungeon_.SyncFloor();
  EXPECT_EQ(dungeon_.loadedFloor, 2);
  EXPECT_EQ(dungeon_.placeAtStart, 0);
  std::vector<std::string> released;
  for (const auto& r : qm::e3d::Records())
    if (r.kind == qm::e3d::RecordKind::kRelease) released.push_back(FileName(r.path));
  const std::vector<std::string> order = {"ground.sig", "wall.sig", "TreasureBox.sig", "Stairs.sig",
                                          "wall_stairs.sig", "magic_circle2.sig", "magic_circle_base.sig",
                                          "boss.sig", "door2.sig", "door3.sig"};
  std::vector<std::string> models;
  for (const std::string& r : released)
    if (r.size() > 4 && r.substr(r.size() - 4) == ".sig") models.push_back(r);
  EXPECT_EQ(models, order);
  // Released twice (the scene's end after the floor's own release) does no harm.
  dungeon_.Release();
  dungeon_.Release();
}

}  // namespace
