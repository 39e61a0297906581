// The dungeon scene started in-process for its tests: the new party with all three members
// in the formation on a shipped floor or on a small fixture floor, the record backend (or
// gl) and the virtual clock, and the walking keys pressed frame by frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/spine_harness.h"

namespace qmtest {

struct DungeonStart {
  int floor = 1;
  bool sixtyFps = true;
  int screen = 1;  // Config.txt's screen field: 0 640 x 480, 1 800 x 600, 2 1024 x 768
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  // A fixture floor in place of the shipped one: 25 rows of 25 digits (fewer rows leave the
  // rest walls) and the object lines, each its comma-separated fields.
  std::vector<std::string> grid;
  std::vector<std::string> objects;
  std::string screenshotDir;
  std::vector<int> screenshotFrames;
};

// A grid of walls with the given cells open ("x,y" or "x0-x1,y" or "x,y0-y1").
std::vector<std::string> WalledGrid(const std::vector<std::string>& openCells);

// Runs until the dungeon's first frame has been drawn, with the floor loaded and the party
// on its start cell.
std::unique_ptr<GameRun> StartDungeon(const DungeonStart& start);

// Puts the party standing on (x, y) with that facing, the camera with it.
void Place(int x, int y, int facing);

// Taps a key (down and up before the next frame) and runs one frame.
void TapAndRun(GameRun& game, int key);
// Holds a key for one frame, then runs until the party stands still again (at most
// `maxFrames`); returns the frames that took, the pressed frame included. The frame record
// is emptied first.
int PressAndSettle(GameRun& game, int key, int maxFrames = 400);

// Turns the standing party to face direction d (0 y-1, 1 x-1, 2 y+1, 3 x+1).
void Face(GameRun& game, int d);
// Walks the shortest open way to (x, y), a step at a time; a battle that starts on the way
// is handed to `fight` (which must return with the battle over), then the walk goes on.
// False when there is no way or it takes more than `maxSteps`.
bool WalkTo(GameRun& game, int x, int y, const std::function<void()>& fight, int maxSteps = 200);
// Fights the running battle by typing the shown words without a slip, a key a frame, and
// confirms its result and drops until it is over. False on a game over or when it takes too
// long. The frame record is emptied first.
bool FightToTheEnd(GameRun& game, int maxFrames = 20000);

}  // namespace qmtest
