/*
 * Runs the dungeon scene in-process for tests, through the global scene, dungeon and battle
 * objects, so StartDungeon must come before any other helper. StartDungeon builds a GameRun on the
 * shipped files and runs one frame. When a grid is given, a prepare step first puts a fixture
 * floor in the shipped floor's place. PressAndSettle holds a key and waits for stillness; Face
 * repeats it to turn, and WalkTo uses both, rebuilding a breadth-first distance field before every
 * step and passing any battle to its callback. FightToTheEnd plays a battle out from g_Battle's
 * state alone.
 */
#include "tests/dungeon_harness.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <sstream>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "dungeon/dungeon_scene.h"
#include "platform/harness/harness.h"

namespace qmtest {

namespace {

// getline drops a trailing empty field, so "a,b," gives two fields and an empty line none.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

}  // namespace

// Rows are y and columns x; each entry opens an inclusive span, so "3-5,7" opens (3,7), (4,7) and
// (5,7).
std::vector<std::string> WalledGrid(const std::vector<std::string>& openCells) {
  std::vector<std::string> grid(25, std::string(25, '1'));
  auto range = [](const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    first = std::stoi(text.substr(0, dash));
    // Without a dash, npos makes substr take the whole text, so the range is that one value.
    last = dash == std::string::npos ? first : std::stoi(text.substr(dash + 1));
  };
  for (const std::string& cell : openCells) {
    const size_t comma = cell.find(',');
    int x0, x1, y0, y1;
    range(cell.substr(0, comma), x0, x1);
    range(cell.substr(comma + 1), y0, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = '0';
  }
  return grid;
}

void Place(int x, int y, int facing) {
  CDungeonScene& d = g_DungeonScene;
  d.cellX = d.destX = x;
  d.cellY = d.destY = y;
  // A cell is 3000 units, with x running negative: Place(4, 21, 1) puts the camera at x -12000
  // with yaw 90.
  d.cameraPos[0] = d.cameraTarget[0] = -3000.0f * static_cast<float>(x);
  d.cameraPos[2] = d.cameraTarget[2] = 3000.0f * static_cast<float>(y);
  d.facing = d.destFacing = facing;
  d.yaw = static_cast<float>(facing * 90);
}

std::unique_ptr<GameRun> StartDungeon(const DungeonStart& start) {
  GameOptions options;
  options.video = start.video;
  options.shippedFiles = true;
  options.config = ConfigFields(start.sixtyFps ? 1 : 0, start.screen);
  options.startScene = SCENE_DUNGEON;
  options.startFloor = start.floor;
  options.screenshotDir = start.screenshotDir;
  options.screenshotFrames = start.screenshotFrames;
  // With no grid, the shipped floor is loaded untouched.
  if (!start.grid.empty()) {
    std::vector<std::vector<std::string>> grid, objects;
    for (const std::string& row : start.grid) grid.push_back({row});
    for (const std::string& line : start.objects) objects.push_back(SplitFields(line));
    const std::string n = std::to_string(start.floor);
    // The floor's two folders become this run's own, holding links to the shipped files,
    // and the fixture floor is written in place of the shipped one.
    options.prepare = [grid, objects, n] {
      namespace fs = std::filesystem;
      // Each folder is read as a link to the shipped one and becomes a real folder of per-file
      // links. Removing a floor's file there then removes only its link, and the shipped file
      // stays as it was.
      for (const char* folder : {"Map", "MapObject"}) {
        const fs::path mine = fs::path("Data") / folder;
        const fs::path shipped = fs::read_symlink(mine);
        fs::remove(mine);
        fs::create_directory(mine);
        for (const fs::directory_entry& file : fs::directory_iterator(shipped))
          fs::create_symlink(file.path(), mine / file.path().filename());
      }
      fs::remove("Data/Map/map" + n + ".txt");
      fs::remove("Data/MapObject/map_object" + n + ".txt");
      WriteCryptFile("Data/Map/map" + n + ".txt", grid);
      WriteCryptFile("Data/MapObject/map_object" + n + ".txt", objects);
    };
  }
  auto game = std::make_unique<GameRun>(options);
  // This one frame draws the dungeon's first frame.
  game->RunFrames(1);
  return game;
}

void TapAndRun(GameRun& game, int key) {
  qm::harness::TapKey(key);
  game.RunFrames(1);
}

int PressAndSettle(GameRun& game, int key, int maxFrames) {
  // Long walks keep only the records of the latest moves.
  qm::e3d::ClearRecords();
  qm::harness::PressKey(key);
  game.RunFrames(1);
  qm::harness::ReleaseKey(key);
  int frames = 1;
  // Stops at maxFrames even if the party never stands still.
  while (g_DungeonScene.motion != MOTION_IDLE && frames < maxFrames) {
    game.RunFrames(1);
    ++frames;
  }
  return frames;
}

void Face(GameRun& game, int d) {
  while (g_DungeonScene.facing != d) {
    // A difference of 3 presses 'O'; 1 or 2 press 'U' and the loop repeats, so facing 1 toward 3
    // takes two presses.
    const int turn = (d - g_DungeonScene.facing + 4) % 4;
    PressAndSettle(game, turn == 3 ? 'O' : 'U');
  }
}

bool WalkTo(GameRun& game, int x, int y, const std::function<void()>& fight, int maxSteps) {
  // Indexed like Face's directions: 0 y-1, 1 x-1, 2 y+1, 3 x+1.
  constexpr int kDx[4] = {0, -1, 0, 1};
  constexpr int kDy[4] = {-1, 0, 1, 0};
  for (int step = 0; step < maxSteps; ++step) {
    CDungeonScene& d = g_DungeonScene;
    if (d.cellX == x && d.cellY == y) return true;
    // Breadth first from the goal, so that each cell knows its way toward it.
    std::vector<int> distance(625, -1);
    // Cells are keyed x * 25 + y, as cellType is.
    std::deque<int> open{x * 25 + y};
    distance[static_cast<size_t>(x * 25 + y)] = 0;
    while (!open.empty()) {
      const int c = open.front();
      open.pop_front();
      for (int k = 0; k < 4; ++k) {
        const int nx = c / 25 + kDx[k], ny = c % 25 + kDy[k];
        if (!InGrid(nx, ny) || g_Dungeon.mapData.cellType[nx * 25 + ny] != 0) continue;
        if (distance[static_cast<size_t>(nx * 25 + ny)] >= 0) continue;
        distance[static_cast<size_t>(nx * 25 + ny)] = distance[static_cast<size_t>(c)] + 1;
        open.push_back(nx * 25 + ny);
      }
    }
    const int here = distance[static_cast<size_t>(d.cellX * 25 + d.cellY)];
    // The party's cell has no distance when no open way joins it to the goal.
    if (here < 0) return false;
    int towards = -1;
    // The first neighbour one step nearer wins, in direction order.
    for (int k = 0; k < 4 && towards < 0; ++k) {
      const int nx = d.cellX + kDx[k], ny = d.cellY + kDy[k];
      if (InGrid(nx, ny) && distance[static_cast<size_t>(nx * 25 + ny)] == here - 1) towards = k;
    }
    Face(game, towards);
    PressAndSettle(game, 'I');
    // A battle raised on arrival begins in the next frame (after any turn toward a way out).
    for (int i = 0; i < 130 && g_Battle.state == BATTLE_NONE && (d.encounterPending || d.spotBattlePending); ++i)
      game.RunFrames(1);
    if (g_Battle.state != BATTLE_NONE) fight();
  }
  return false;
}

bool FightToTheEnd(GameRun& game, int maxFrames) {
  qm::e3d::ClearRecords();
  int lastKey = -1;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const CBattle& b = g_Battle;
    if (b.state == BATTLE_NONE) return true;
    if (b.state == BATTLE_GAME_OVER) return false;
    int key = -1;
    // These states only wait for a confirmation, so Enter moves each on.
    if (b.state == BATTLE_APPEAR || b.state == BATTLE_COMMAND || b.state == BATTLE_RESULT ||
        b.state == BATTLE_DROPS) {
      key = VK_RETURN;
    } else if (b.state == BATTLE_TYPING && b.monster.hp > 0 && b.remaining > 0 && b.typedPos >= 0 &&
               b.typedPos < static_cast<int>(b.word.keyString.size())) {
      const char c = b.word.keyString[static_cast<size_t>(b.typedPos)];
      // A '-' in a word is typed with Insert.
      key = c == '-' ? static_cast<int>(VK_INSERT) : static_cast<unsigned char>(c);
    }
    // The same key in two frames running reads as held: a frame with it up first.
    if (key >= 0 && key != lastKey) {
      qm::harness::TapKey(key);
      lastKey = key;
    } else {
      // Forgetting the key after a skipped frame lets a doubled letter go through: "oo" is o, a
      // frame up, then o.
      lastKey = -1;
    }
    game.RunFrames(1);
  }
  return false;
}

}  // namespace qmtest
