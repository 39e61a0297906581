#include "tests/dungeon_harness.h"

#include <sstream>

#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "platform/harness/harness.h"

namespace qmtest {

namespace {

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

}  // namespace

std::vector<std::string> WalledGrid(const std::vector<std::string>& openCells) {
  std::vector<std::string> grid(25, std::string(25, '1'));
  auto range = [](const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    first = std::stoi(text.substr(0, dash));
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
  if (!start.grid.empty()) {
    std::vector<std::vector<std::string>> grid, objects;
    for (const std::string& row : start.grid) grid.push_back({row});
    for (const std::string& line : start.objects) objects.push_back(SplitFields(line));
    const std::string n = std::to_string(start.floor);
    options.dataFiles = {{"Data\\Map\\map" + n + ".txt", grid}, {"Data\\MapObject\\map_object" + n + ".txt", objects}};
  }
  auto game = std::make_unique<GameRun>(options);
  game->RunFrames(1);
  return game;
}

void TapAndRun(GameRun& game, int key) {
  qm::harness::TapKey(key);
  game.RunFrames(1);
}

int PressAndSettle(GameRun& game, int key, int maxFrames) {
  qm::harness::PressKey(key);
  game.RunFrames(1);
  qm::harness::ReleaseKey(key);
  int frames = 1;
  while (g_DungeonScene.motion != MOTION_IDLE && frames < maxFrames) {
    game.RunFrames(1);
    ++frames;
  }
  return frames;
}

}  // namespace qmtest
