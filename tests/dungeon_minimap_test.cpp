// The minimap on the record backend: where the plan, the markers and the arrow land at
// each window size, their tints, which entries show, and the floor's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "data/floor_progress.h"
#include "dungeon/dungeon.h"
#include "dungeon/minimap.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "tests/scratch_dir.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;

// Matches sprite records by the end of their path among all records since the last clear. This
// lets a short name such as "minimap1.bmp" find a picture under any folder.
std::vector<DrawRecord> Drawn(const std::string& name) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qm::e3d::Records())
    if (r.kind == RecordKind::kSprite && r.path.size() >= name.size() &&
        r.path.compare(r.path.size() - name.size(), name.size(), name) == 0)
      out.push_back(r);
  return out;
}

class Minimap : public ::testing::Test {
 protected:
  void SetUp() override {
    // Links the built Material folder into the working directory so the minimap's pictures load.
    // The record backend and virtual clock let the draws be checked without a real screen or real
    // waiting.
    std::filesystem::create_directory_symlink(std::string(QM_BIN_DIR) + "/Material", "Material");
    qm::RunOptions run;
    run.video = qm::VideoBackend::kRecord;
    run.virtualClock = true;
    screen_ = qm::harness::StartKit(run, 800, 600);
  }
  void TearDown() override { qm::harness::End(); }

  // The minimap of floor 1 on a window of that size, drawn once.
  void Draw(int width, int height, bool fullScreen, float cameraX, float cameraZ, int facing, int dash) {
    GameConfig config;
    config.width = width;
    config.height = height;
    // Scales are relative to 800 x 600, so 640 x 480 gives 0.8 on both axes.
    config.scaleX = width / 800.0f;
    config.scaleY = height / 600.0f;
    config.fullScreen = fullScreen ? 1 : 0;
    config.titleBarHeight = 30;
    minimap_.Init(&progress_, config);
    minimap_.wantedFloor = 1;
    minimap_.Reload();
    // Records are cleared after loading, so what remains comes only from this `Render` call.
    qm::e3d::ClearRecords();
    minimap_.Render(cameraX, cameraZ, facing, dash);
  }

  qmtest::ScopedWorkDir dir_;
  int screen_ = 0;
  FloorProgress progress_;
  CMinimap minimap_;
};

TEST_F(Minimap, PlanMarkersAndArrowLandWhereTheWindowPutsThem) {
  // A single spot on floor index 0 at cell (3, 4), not won, gives exactly one marker.
  progress_.spotProgress[0][CellKey(3, 4)] = ProgressEntry{3, 4, true, false};
  struct Case {
    int width, height;
    bool fullScreen;
    float cornerX, cornerY, markerX, markerY, arrowX, arrowY;
  } cases[] = {
      // The arrow of a camera between two cells (X -37500, Z 70500) stands between their markers.
      {800, 600, false, 570, 40, 602, 80, 678, 236},
      {1024, 768, true, 729.6f, 12.8f, 770.56f, 64, 867.84f, 263.68f},
      {640, 480, false, 456, 38, 481.6f, 70, 542.4f, 194.8f},
  };
  for (const Case& c : cases) {
    Draw(c.width, c.height, c.fullScreen, -37500, 70500, 1, 0);
    // `s` is 1.28 at 768 and 0.8 at 480. Markers sit at corner + s × (8 + 8 × cell). At 640 x 480:
    // 456 + 0.8 × 32 = 481.6 and 38 + 0.8 × 40 = 70.
    const float s = c.height / 600.0f;
    const auto plan = Drawn("minimap1.bmp");
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_NEAR(plan[0].x, c.cornerX, 0.01f);
    EXPECT_NEAR(plan[0].y, c.cornerY, 0.01f);
    // The middle nine elevenths of the plan, at 660 / width / 2.5 of its size.
    EXPECT_NEAR(plan[0].u0, 1 / 11.0f, 1e-4f);
    EXPECT_NEAR(plan[0].v1, 10 / 11.0f, 1e-4f);
    // At 800 x 600 the plan is 216 wide, and at 1024 x 768 it is 276.48.
    EXPECT_NEAR(plan[0].right - plan[0].left, 216 * s, 0.05f);
    // Alpha 170 draws the plan semi-transparent over the view.
    EXPECT_EQ(plan[0].a, 170);
    const auto marker = Drawn("minimap_object.png");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_NEAR(marker[0].x, c.markerX, 0.01f);
    EXPECT_NEAR(marker[0].y, c.markerY, 0.01f);
    EXPECT_NEAR(marker[0].right - marker[0].left, 8 * s, 0.01f);
    const auto arrow = Drawn("minimap_player2.png");  // facing 1
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].x, c.arrowX, 0.01f);
    EXPECT_NEAR(arrow[0].y, c.arrowY, 0.01f);
  }
}

TEST_F(Minimap, EachKindShowsInItsColourAndOnlyWhatTheMarkersSay) {
  progress_.warpProgress[0][CellKey(1, 1)] = ProgressEntry{1, 1, true, false};
  progress_.spotProgress[0][CellKey(2, 2)] = ProgressEntry{2, 2, true, false};
  progress_.spotProgress[0][CellKey(2, 3)] = ProgressEntry{2, 3, true, true};  // won: no marker
  progress_.stairsProgress[0][CellKey(4, 4)] = ProgressEntryEx{4, 4, true, false, 0};
  progress_.stairsProgress[0][CellKey(4, 5)] = ProgressEntryEx{4, 5, true, false, 1};
  progress_.treasureProgress[0][CellKey(6, 6)] = ProgressEntryEx{6, 6, true, true, 9};  // opened: still shown
  progress_.doorProgress[0][CellKey(7, 7)] = ProgressEntryEx{7, 7, true, false, 0};
  progress_.doorProgress[0][CellKey(7, 8)] = ProgressEntryEx{7, 8, true, true, 0};
  progress_.doorProgress[1][CellKey(9, 9)] = ProgressEntryEx{9, 9, true, false, 0};  // floor 2's
  // At 800 x 600 with the camera at 0, 0, cell (x, y) lands at 578 + 8x, 48 + 8y, and the player
  // arrow sits on cell (0, 0).
  Draw(800, 600, false, 0, 0, 0, 0);
  struct Expect {
    const char* picture;
    float x, y;
    int r, g, b;
  } expected[] = {
      {"minimap_up_stairs.png", 4, 4, 128, 128, 255},   {"minimap_down_stairs.png", 4, 5, 128, 128, 255},
      {"minimap_door_close.png", 7, 7, 128, 128, 255},  {"minimap_door_open.png", 7, 8, 128, 128, 255},
      {"minimap_player1.png", 0, 0, 32, 255, 32},
  };
  for (const Expect& e : expected) {
    const auto drawn = Drawn(e.picture);
    ASSERT_EQ(drawn.size(), 1u) << e.picture;
    EXPECT_FLOAT_EQ(drawn[0].x, 578 + 8 * e.x) << e.picture;
    EXPECT_FLOAT_EQ(drawn[0].y, 48 + 8 * e.y) << e.picture;
    EXPECT_EQ(drawn[0].a, 170) << e.picture;
    EXPECT_EQ(drawn[0].r, e.r) << e.picture;
    EXPECT_EQ(drawn[0].g, e.g) << e.picture;
    EXPECT_EQ(drawn[0].b, e.b) << e.picture;
  }
  // The object marker serves the warp (blue), the spot not won (red) and the box (amber).
  std::vector<std::tuple<float, int, int, int>> objects;
  for (const DrawRecord& r : Drawn("minimap_object.png")) objects.emplace_back(r.x, r.r, r.g, r.b);
  // Sorting by x makes the check independent of draw order. The warp at x = 1 gives 586, the spot
  // at 2 gives 594 and the box at 6 gives 626. The won spot and floor 2's door draw nothing.
  std::sort(objects.begin(), objects.end());
  const std::vector<std::tuple<float, int, int, int>> want = {
      {586, 128, 128, 255}, {594, 255, 77, 77}, {626, 255, 182, 42}};
  EXPECT_EQ(objects, want);
  // Space held with an encounter bonus turns the arrow yellow.
  Draw(800, 600, false, 0, 0, 3, 1);
  const auto arrow = Drawn("minimap_player4.png");
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_EQ(arrow[0].r, 255);
  EXPECT_EQ(arrow[0].g, 255);
  EXPECT_EQ(arrow[0].b, 32);
}

TEST_F(Minimap, AnotherFloorReplacesTheSprites) {
  Draw(800, 600, false, 0, 0, 0, 0);
  const int first = minimap_.mapSprite;
  minimap_.wantedFloor = 2;
  minimap_.Reload();
  EXPECT_EQ(minimap_.loadedFloor, 2);
  EXPECT_NE(minimap_.mapSprite, first);
  int released = 0;
  for (const DrawRecord& r : qm::e3d::Records()) released += r.kind == RecordKind::kRelease ? 1 : 0;
  // Loading floor 2 releases ten sprites of floor 1 and gives the plan a new sprite.
  EXPECT_EQ(released, 10);
  qm::e3d::ClearRecords();
  minimap_.Render(0, 0, 0, 0);
  EXPECT_EQ(Drawn("minimap2.bmp").size(), 1u);
  // Freshly set up, nothing exists to release before the first load.
  minimap_.Init(&progress_, minimap_.config);
  qm::e3d::ClearRecords();
  minimap_.Reload();
  released = 0;
  for (const DrawRecord& r : qm::e3d::Records()) released += r.kind == RecordKind::kRelease ? 1 : 0;
  EXPECT_EQ(released, 0);
}

}  // namespace
