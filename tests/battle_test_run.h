// The whole game run in-process on the battle-test scene (scene 9) with the shipped data
// and media: keys tapped frame by frame, the battle's globals telling what to type.
#pragma once

#include "battle/battle.h"
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace qmtest {

class BattleTestRun {
 public:
  explicit BattleTestRun(GameOptions options = {}) : game_(WithShippedFiles(options)) {
    g_Scene = SCENE_BATTLETEST;
    // g_Battle outlives every test: pictures an earlier test left running name tables that are gone.
    g_Battle.runningEffects.clear();
    game_.RunFrames(1);  // the switch frame
  }

  GameRun& game() { return game_; }
  bool Frames(int count) { return game_.RunFrames(count); }
  void Press(int virtualKey) {
    taps_.TapAndRun(virtualKey, [this] { game_.RunFrames(1); });
  }
  void TypeNextKey() {
    if (const int key = NextKeyToType(); key >= 0) Press(key);
  }
  // Frames until the battle is in `state`; false if it does not come within `maxFrames`.
  bool RunUntilState(int state, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && g_Battle.state != state; ++i) {
      if (!game_.RunFrames(1)) return false;
    }
    return g_Battle.state == state;
  }
  // The frame number the next frame records.
  static int NextFrame() { return qm::clock::FrameCount() + 1; }

 private:
  static GameOptions WithShippedFiles(GameOptions options) {
    options.shippedFiles = true;
    return options;
  }

  GameRun game_;
  KeyTaps taps_;
};

}  // namespace qmtest
