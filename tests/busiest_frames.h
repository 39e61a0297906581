// The busiest frame of each scene as a player meets it, reached in-process through the
// harnesses on the shipped data (1024 x 768, 60 frames a second, view distance 13) and then
// held there frame after frame: for the frame benchmarks and for the screenshot checks of
// the gl backend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/run_options.h"
#include "tests/spine_harness.h"

namespace qmtest {

enum class BusyScene {
  kTitle,        // the menu after its fade
  kTownShop,     // the shop's armour list with its DATA panel
  kDungeonWalk,  // walking floor 1's long corridor, the minimap and the key guide shown
  kTypedAttack,  // the fighter typing in a fight on floor 1: a blow and its picture on every key
  kLastBattle,   // the same against the last monster, over its light column
  kStaffRoll,    // the roll where it shows the most lines and pictures
};

struct BusyCase {
  BusyScene scene;
  const char* name;
};
inline constexpr BusyCase kBusyScenes[] = {
    {BusyScene::kTitle, "Title"},           {BusyScene::kTownShop, "TownShop"},
    {BusyScene::kDungeonWalk, "DungeonWalk"}, {BusyScene::kTypedAttack, "TypedAttack"},
    {BusyScene::kLastBattle, "LastBattle"}, {BusyScene::kStaffRoll, "StaffRoll"},
};

class BusyRun {
 public:
  // Starts the game and brings it to the scene's busiest state. `screenshotDir`, when not
  // empty, is where ShootFrame's pictures go (gl backend).
  BusyRun(BusyScene scene, qm::VideoBackend video, const std::string& screenshotDir = "");
  ~BusyRun();
  BusyRun(const BusyRun&) = delete;
  BusyRun& operator=(const BusyRun&) = delete;

  // One more frame of that state: the walk held, the next key typed, the roll kept in place.
  void Frame();
  // The next frame, its screenshot written; returns the picture's path.
  std::string ShootFrame();
  GameRun& game() { return *game_; }

 private:
  BusyScene scene_;
  std::unique_ptr<GameRun> game_;
  int keptKey_ = -1;
  std::vector<float> rollLines_, rollPictures_;  // where the roll is held
};

}  // namespace qmtest
