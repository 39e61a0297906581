// An autoplayer for the shipped game: it plays a GameRun (record backend, virtual clock) the
// way a player would, pressing only keys and deciding from what the game shows (its
// globals and the loaded floor), at a human pace: a few keys a second, a wrong key now and
// then, a moment to read each new screen. It keeps the run's figures (floors, levels,
// gold, battles, wipe-outs, frames), reports as it goes, and fails with the state and the
// last keys when it is stuck, wiped out too often, or meets a state no rule allows.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/spine_harness.h"

namespace qmtest {

// What the player sets out to do from the title.
enum class Mission {
  kNewGame,     // a new game, a member renamed, played to the ending and back to the title
  kLoadSave,    // Load Game on `loadSlot`, played on to the ending and back to the title
  kTutorial,    // the title's Tutorial, played through back to the title
  kBattleTest,  // the battle test (scene 9): one fight on each of its four levels
};

struct PlayOptions {
  Mission mission = Mission::kNewGame;
  unsigned seed = 1;       // the player's pace, slips, choices and the new name
  int loadSlot = 0;        // kLoadSave
  int maxWipeOuts = 3;     // more game overs than this fail the run
  int stallFrames = 2400;  // frames in which nothing at all changes: stuck
  int milestoneFrames = 20000;  // frames without a battle won, a box or door opened, a floor
                                // entered, a level, a purchase or a save: going round in circles
  int frameLimit = 900000;
  std::FILE* report = stdout;  // progress lines; null for none
  bool battleLines = false;    // a report line for every battle, not only the guards'
  float typingPace = 0.0f;     // keys a second while typing, 30% either way; 0: 150 to 290 ms a
                               // key, about 4.5 a second
};

// One floor's share of the run.
struct FloorFigures {
  int randomBattles = 0;
  int spotBattles = 0;
  int grindBattles = 0;     // random battles met while walking about for them, nothing else being left
  int goldWon = 0;
  int frames = 0;           // frames spent on the floor
  int firstLevels[3] = {};  // the members' levels at the first entry (0: never entered)
};

struct Purchase {
  std::string name;  // CP932, as the shop shows it
  int price = 0;
  int floor = 0;     // the deepest floor reached when it was bought
};

struct PlayFigures {
  FloorFigures floors[5];   // by floor number; [0] unused
  int bossLevels[3] = {};   // the members' levels when the last battle began
  int bossAttempts = 0;
  int wipeOuts = 0;
  int townVisits = 0;
  int innNights = 0;
  int innGold = 0;
  std::vector<Purchase> purchases;
  int saves = 0;
  int heals = 0;          // heals used from the dungeon menu
  int feathers = 0;       // feathers used to fly home
  int stairsEscapes = 0;  // "脱出する" taken at stairs
  int descents = 0;       // floors gone down by the stairs
  int frames = 0;
  bool endingSeen = false;
  int battleTestFights = 0;     // the battle test: fights begun, won and lost
  int battleTestWins = 0;
  int tutorialBattles = 0;
  int attacks = 0;    // typed attacks begun
  int keysTyped = 0;  // right keys pressed in them, and wrong ones
  int wrongKeys = 0;
  std::vector<long> residentKb;  // resident memory, sampled every 9000 frames
};

struct AutoplayerState;

class Autoplayer {
 public:
  Autoplayer(GameRun& game, const PlayOptions& options);
  ~Autoplayer();
  Autoplayer(const Autoplayer&) = delete;
  Autoplayer& operator=(const Autoplayer&) = delete;

  // Plays frame by frame until `done` holds after a frame. False when the run failed
  // first; Failure() then tells why, with the state and the last keys.
  bool PlayUntil(const std::function<bool()>& done);
  // Plays the mission through: to the ending and back to the title, to the title after
  // the tutorial, or to the fourth fight of the battle test.
  bool PlayMission();

  const std::string& Failure() const;
  const PlayFigures& Figures() const;
  // The name typed on the kana grid for `RenamedMember()` (CP932).
  const std::string& TypedName() const;
  int RenamedMember() const;
  // The figures as report lines (levels, battles per floor, gold against the prices).
  std::string Summary() const;

 private:
  std::unique_ptr<AutoplayerState> state_;
};

// The resident memory of this process, in kilobytes (0 when unknown).
long ResidentKilobytes();

}  // namespace qmtest
