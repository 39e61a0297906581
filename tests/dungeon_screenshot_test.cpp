// The dungeon in the real window under SDL's offscreen driver, at 800 x 600 and 1024 x 768:
// a corridor, a turn, a box opening in a room, a door, a warp circle, a battle spot's
// figure, the minimap while walking and dashing, and a battle starting over the view. With
// QM_TEST_SHOTS=DIR each picture is kept there as dungeon_NAME_WIDTH.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "battle/battle.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "platform/harness/harness.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"
#include "tests/screenshot_image.h"

namespace {

using qmtest::Place;
using qmtest::Shot;

CDungeonScene& Scene() { return g_DungeonScene; }

// Runs one frame and keeps its picture as `name`.png; returns the path.
std::string Take(qmtest::GameRun& game, const std::string& name) {
  const std::string dir = game.folder() + "/shots";
  qm::Options().screenshotDir = dir;
  const int frame = qm::clock::FrameCount() + 1;
  qm::Options().screenshotFrames.push_back(frame);
  game.RunFrames(1);
  char file[64];
  std::snprintf(file, sizeof file, "/frame_%05d.png", frame);
  const std::string path = dir + "/" + name + ".png";
  std::filesystem::rename(dir + file, path);
  qmtest::KeepShot(path, "dungeon_" + name);
  return path;
}

bool Black(SDL_Color c) { return c.r < 8 && c.g < 8 && c.b < 8; }

// Hides the map object on (x, y) while it lives: a box's or door's cell becomes open floor,
// a warp or battle spot leaves the effects pass, so the same view can be taken without it.
class HiddenObject {
 public:
  HiddenObject(int x, int y) : key_(CellKey(x, y)), cell_(x * kGridSize + y) {
    CMapData& map = g_Dungeon.mapData;
    cellType_ = map.cellType[cell_];
    if (cellType_ >= 7) map.cellType[cell_] = 0;
    if (auto it = map.objectTypes.find(key_); it != map.objectTypes.end()) {
      type_ = it->second;
      map.objectTypes.erase(it);
    }
    if (auto it = map.effectObjects.find(key_); it != map.effectObjects.end()) {
      effect_ = it->second;
      map.effectObjects.erase(it);
    }
  }
  ~HiddenObject() {
    CMapData& map = g_Dungeon.mapData;
    map.cellType[cell_] = cellType_;
    if (type_) map.objectTypes[key_] = *type_;
    if (effect_) map.effectObjects[key_] = effect_;
  }
  HiddenObject(const HiddenObject&) = delete;
  HiddenObject& operator=(const HiddenObject&) = delete;

 private:
  int key_, cell_, cellType_ = 0;
  std::optional<int> type_;
  const void* effect_ = nullptr;
};

// A rectangle in the layout of the 800 x 600 window.
struct Box {
  int x0, y0, x1, y1;
};

struct Size {
  int screen, width, height;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class DungeonScreenshot : public ::testing::TestWithParam<Size> {
 protected:
  std::unique_ptr<qmtest::GameRun> Start(int floor) {
    qmtest::DungeonStart start;
    start.floor = floor;
    start.screen = GetParam().screen;
    start.video = qm::VideoBackend::kGl;
    start.sixtyFps = false;
    return qmtest::StartDungeon(start);
  }
  std::string Name(const std::string& what) const { return what + "_" + std::to_string(GetParam().width); }
  int W() const { return GetParam().width; }
  int H() const { return GetParam().height; }
  float S() const { return H() / 600.0f; }
  Box Scaled(Box r) const {
    const float s = S();
    return {static_cast<int>(r.x0 * s), static_cast<int>(r.y0 * s), static_cast<int>(r.x1 * s),
            static_cast<int>(r.y1 * s)};
  }
  static int CountChanged(const Shot& a, const Shot& b, Box w) {
    int n = 0;
    for (int y = w.y0; y < w.y1; ++y)
      for (int x = w.x0; x < w.x1; ++x) {
        const SDL_Color p = a.At(x, y), q = b.At(x, y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
      }
    return n;
  }
  // The view below the title bar and above the key guide, left of the minimap.
  int ViewColours(const Shot& shot) const {
    return shot.Colours(10, static_cast<int>(40 * S()), W() - static_cast<int>(240 * S()), H() - 40);
  }
  int ViewBlack(const Shot& shot) const {
    return shot.Pixels(10, static_cast<int>(40 * S()), W() - static_cast<int>(240 * S()), H() - 40, Black);
  }
  int ViewPixels() const {
    return (W() - static_cast<int>(240 * S()) - 10) * (H() - 40 - static_cast<int>(40 * S()));
  }
  // The pixels of the rectangle (scaled to the window) in which the two shots differ by
  // more than 30 over the three channels (the dungeon's objects are dark, as its walls are),
  // and the rectangle's pixels.
  int Changed(const Shot& a, const Shot& b, Box r) const { return CountChanged(a, b, Scaled(r)); }
  int Area(Box r) const {
    const Box w = Scaled(r);
    return (w.x1 - w.x0) * (w.y1 - w.y0);
  }
  // Expects the object's rectangle to change in at least `percent` % of its pixels between
  // the view with it (`with`) and without it (`without`).
  void ExpectObjectIn(const std::string& with, const std::string& without, Box r, int percent) const {
    Shot a(with), b(without);
    ASSERT_NE(a.surface, nullptr);
    ASSERT_NE(b.surface, nullptr);
    const int changed = Changed(a, b, r), area = Area(r);
    EXPECT_GE(changed * 100, area * percent) << with << ": " << changed << " of " << area << " pixels differ";
  }
  // The minimap arrow's centre for the party's camera now.
  SDL_Color ArrowAt(const Shot& shot) const {
    const float s = S(), ox = W() - 230 * s, oy = 10 * s + 30;
    const float x = ox + 8 * s * (-Scene().cameraPos[0] / 3000) + 12 * s;
    const float y = oy + 8 * s * (Scene().cameraPos[2] / 3000) + 12 * s;
    return shot.At(static_cast<int>(x), static_cast<int>(y));
  }
};

TEST_P(DungeonScreenshot, FloorOneCorridorTurnBoxDoorFigureMinimapAndBattle) {
  auto game = Start(1);
  // The long corridor toward x-1: stone everywhere, the far end beyond the view dark.
  Place(12, 21, 1);
  game->RunFrames(1);
  {
    Shot shot(Take(*game, Name("corridor")));
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_EQ(shot.surface->w, W());
    EXPECT_EQ(shot.surface->h, H());
    EXPECT_GT(ViewColours(shot), 200);
    EXPECT_LT(ViewBlack(shot), ViewPixels() / 20);
  }
  // Three frames running halfway through a turn toward the wall: both views, no hole
  // between them in any.
  qm::harness::TapKey('O');
  game->RunFrames(13);
  for (int i = 0; i < 3; ++i) {
    Shot shot(Take(*game, Name("turn" + std::to_string(i))));
    EXPECT_GT(ViewColours(shot), 200) << i;
    EXPECT_LT(ViewBlack(shot), ViewPixels() / 20) << i;
  }
  game->RunFrames(20);

  // Walking and dashing on the minimap: green, then yellow with the swift shoes and Space.
  // No battle is wanted from these steps.
  auto settle = [&] {
    qm::harness::ReleaseKey('I');
    qm::harness::ReleaseKey(VK_SPACE);
    while (Scene().motion != MOTION_IDLE) game->RunFrames(1);
    Scene().encounterPending = 0;
  };
  Place(12, 21, 1);
  qm::harness::PressKey('I');
  game->RunFrames(8);
  {
    Shot shot(Take(*game, Name("minimap_walk")));
    const SDL_Color arrow = ArrowAt(shot);
    EXPECT_GT(arrow.g, 150);
    EXPECT_LT(arrow.r, 120);
  }
  settle();
  Scene().party->members[0].accessory = g_ItemDb.FindAccessory(6, nullptr);
  Scene().ComputeDashBonus();
  ASSERT_GT(Scene().dashBonus, 0);
  g_Session.showHelp = true;  // the key guide with its dash piece
  qm::harness::PressKey(VK_SPACE);
  qm::harness::PressKey('I');
  game->RunFrames(8);
  {
    Shot shot(Take(*game, Name("minimap_dash")));
    const SDL_Color arrow = ArrowAt(shot);
    EXPECT_GT(arrow.r, 150);
    EXPECT_GT(arrow.g, 150);
    EXPECT_LT(arrow.b, 120);
  }
  settle();
  g_Session.showHelp = false;
  Scene().party->members[0].accessory = nullptr;
  Scene().ComputeDashBonus();

  // Each object against the same view without it, in the rectangle it stands in.
  // The cellar's guardian hovers over its spot (9, 5) four cells ahead, in its own light.
  Place(9, 9, 0);
  game->RunFrames(2);
  {
    const std::string with = Take(*game, Name("spot_figure"));
    HiddenObject hidden(9, 5);
    game->RunFrames(1);  // the view takes the change in the next frame
    ExpectObjectIn(with, Take(*game, Name("spot_figure_without")), {370, 270, 430, 330}, 8);
  }
  // The copper door (19, 17) two cells ahead.
  Place(17, 17, 3);
  game->RunFrames(1);
  {
    const std::string with = Take(*game, Name("door"));
    HiddenObject hidden(19, 17);
    game->RunFrames(1);
    ExpectObjectIn(with, Take(*game, Name("door_without")), {280, 130, 520, 380}, 40);
  }
  // The box in the store (22, 14) opening with its key, its body below the message, then
  // open two cells ahead.
  std::string noBox;
  {
    HiddenObject hidden(22, 14);
    Place(22, 15, 0);
    game->RunFrames(2);
    noBox = Take(*game, Name("box_opening_without"));
  }
  Scene().party->keys[5] = g_ItemDb.FindItem(5);
  Place(22, 15, 0);
  qmtest::PressAndSettle(*game, 'I');
  game->RunFrames(5);
  ExpectObjectIn(Take(*game, Name("box_opening")), noBox, {270, 385, 530, 495}, 40);
  qmtest::TapAndRun(*game, VK_RETURN);
  game->RunFrames(1);
  qmtest::TapAndRun(*game, VK_RETURN);
  Place(22, 16, 0);
  game->RunFrames(30);
  {
    const std::string with = Take(*game, Name("box_open"));
    HiddenObject hidden(22, 14);
    game->RunFrames(1);
    ExpectObjectIn(with, Take(*game, Name("box_open_without")), {345, 265, 455, 385}, 40);
  }

  // A battle starting over the dungeon, against the cell it starts on without one.
  Place(4, 21, 1);
  game->RunFrames(2);
  const std::string noBattle = Take(*game, Name("battle_without"));
  Scene().encounterRate = 100;
  Place(5, 21, 1);
  qmtest::PressAndSettle(*game, 'I');
  game->RunFrames(20);
  ASSERT_NE(g_Battle.state, BATTLE_NONE);
  ExpectObjectIn(Take(*game, Name("battle")), noBattle, {10, 40, 560, 560}, 10);
}

TEST_P(DungeonScreenshot, FloorTwoWarpCircle) {
  auto game = Start(2);
  Place(2, 3, 3);
  game->RunFrames(2);
  const std::string with = Take(*game, Name("warp"));
  HiddenObject hidden(6, 3);
  game->RunFrames(1);
  ExpectObjectIn(with, Take(*game, Name("warp_without")), {345, 305, 455, 345}, 30);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DungeonScreenshot,
                         ::testing::Values(Size{1, 800, 600}, Size{2, 1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::to_string(info.param.width); });

}  // namespace
