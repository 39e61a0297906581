// A host for the battle in tests and benchmarks (not a scene of the game): the kit on the
// record or gl backend with the virtual clock, the shipped tables and media, one floor's
// monsters and a party of three, and g_Battle set up on them. Each frame calls the battle's
// routines in the order the dungeon scene does.
#pragma once

#include <string>
#include <vector>

#include "battle/battle.h"
#include "core/game_config.h"
#include "data/map_objects.h"
#include "data/table_media.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/run_options.h"
#include "tests/test_util.h"

namespace qmtest {

struct BattleHostOptions {
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  int frameStep = 1;
  int width = 800;
  int height = 600;
  int floor = 1;
  int partyLevel = 1;
  unsigned seed = 20240601u;
  std::string screenshotDir;
  std::vector<int> screenshotFrames;
};

// Taps keys for the frames a host runs. A key tapped for two frames running reads as held,
// so a second tap of the same key first runs a frame with the key up.
class KeyTaps {
 public:
  template <class RunFrame>
  void TapAndRun(int virtualKey, RunFrame runFrame) {
    if (virtualKey == lastKey_ && lastFrame_ == qm::clock::FrameCount()) runFrame();
    qm::harness::TapKey(virtualKey);
    runFrame();
    lastKey_ = virtualKey;
    lastFrame_ = qm::clock::FrameCount();
  }

 private:
  int lastKey_ = -1;
  int lastFrame_ = -1;
};

class BattleHost {
 public:
  explicit BattleHost(const BattleHostOptions& options = {});
  ~BattleHost();
  BattleHost(const BattleHost&) = delete;
  BattleHost& operator=(const BattleHost&) = delete;

  // CBattle::Setup as a hosting scene's start makes it.
  void SetupBattle();

  // One frame: the battle's key reader, the dungeon's update sequence as far as the battle
  // takes part in it, then the 3D, sprite and text passes with the last battle's routines
  // where the dungeon calls them, and the frame wait.
  void Frame();
  void Frames(int count);
  // Frames until the battle is in `state`; false if it does not come within `maxFrames`.
  bool RunUntil(int state, int maxFrames = 3000);

  // A random encounter, confirmed: the party's first turn (the command menu).
  void StartRandomFight();
  // Confirm on the command menu's first entry: the typed attack begins.
  void BeginAttack();
  // Taps the key that types `c` and runs one frame.
  void Type(char c);
  // Types the next key of the current word.
  void TypeNextKey();
  // One frame of a typed attack whose time never runs out: the next key is tapped, or, when
  // it repeats the key of the frame before, the frame runs with the key up.
  void KeepTyping();
  // Taps a key and runs one frame (after a frame with the key up, when the same key was
  // tapped in the frame before).
  void Press(int virtualKey);

  // The frame number the next Frame() records.
  int NextFrame() const;

  GameConfig config;
  int screen = 0;
  int sceneRequest = 3;  // SCENE_DUNGEON
  bool showHelp = false;
  int encounterPending = 0;
  bool spotBattlePending = false;
  int battleHold = 0;
  BattleSpotRecord spotRecord;
  int cellX = 0, cellY = 0;
  int lastEnemyTurnResult = 0;

 private:
  ScopedWorkDir dir_;
  KeyTaps taps_;
  int keptKey_ = -1;
  TableMediaCalls savedTableMedia_;
};

// The party of three at a level: the fencer, the fighter and the mage in that formation,
// with the first weapon, glove and staff, their armours and the skill key A.
void MakeParty(PlayerData& party, int level);

// The virtual-key code that types a key string's character.
int KeyFor(char c);
// The key that types the next character of g_Battle's word, or -1 when none is left.
int NextKeyToType();

}  // namespace qmtest
