// The autoplayer's own state and the parts that decide, one per kind of screen. Each
// Decide* function looks at what the game shows and answers the key the player presses
// now, or none; the loop (autoplayer.cpp) taps it at the player's pace and runs the frame.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/autoplayer.h"
#include "tests/tutorial_run.h"

struct CharacterRecord;
struct MonsterRecord;
struct PlayerData;

namespace qmtest {

// How long the player takes over a key: a menu key, a typed key, a walking key.
enum class Pace { kMenu, kType, kWalk };

struct Action {
  int key = 0;  // virtual-key code; 0: nothing this frame
  Pace pace = Pace::kMenu;
};

inline Action Press(int key, Pace pace = Pace::kMenu) { return Action{key, pace}; }
// Confirm as a plain int, to stand beside letters in a choice.
constexpr int kEnter = VK_RETURN;
constexpr Action kNoKey{};

// The town's errands, done in this order at every visit.
enum class Errand { kFormation, kInn, kShop, kEquip, kSave, kLeave };

// The members who stood in the formation when a fight began, by index: one knocked out
// leaves the formation during the fight, and still counts in what it cost.
struct FightMembers {
  int count = 0;
  int index[3] = {};
};

// What the dungeon menu is opened for.
enum class MenuGoal { kNone, kHeal, kEscape };

struct AutoplayerState {
  AutoplayerState(GameRun& run, const PlayOptions& playOptions);

  GameRun& game;
  PlayOptions options;
  std::mt19937 rng;
  PlayFigures figures;
  std::string failure;
  int frameStep = 2;

  // The pace: the frame before which no key is pressed, and the screen the player last
  // took in (a new one takes a moment to read).
  int nextKeyFrame = 0;
  std::uint64_t screen = 0;

  // Watching the run.
  std::uint64_t look = 0;  // everything that moves; unchanged for stallFrames = stuck
  int lookFrame = 0;
  int milestoneFrame = 0;
  int milestones = 0;
  std::deque<std::string> lastKeys;
  int scene = -1;        // the active scene as last seen
  int battleState = 0;   // the battle's state as last seen
  int floor = 0;         // the dungeon floor as last seen (0 outside the dungeon)
  int levels[3] = {};    // the members' levels as last seen
  int deepest = 0;
  int openedObjects = 0;  // boxes and doors opened, over every floor

  // The front scenes.
  bool missionBegun = false;  // the title has been left for the mission
  int savedSlot = -1;         // the slot written last
  int renamedMember = 0;
  std::string typedName;      // CP932
  bool nameDone = false;      // the name has been typed and confirmed
  int battleTestLevel = 1;    // the battle test's level to fight next
  int battleTestMonster = 0;
  bool battleTestFought = false;  // the fight of battleTestLevel has begun
  int pageShownFrame = -1;   // the ending's page waiting since this frame
  TutorialVisit tutorial;
  int tutorialLine = -1;

  // The battle: when the fight began, who stood in the formation then and their HP, and
  // its typed attacks.
  int fightFrame = 0;
  FightMembers fightMembers;
  int fightHp = 0;
  int fightAttacks = 0;
  std::set<std::string> analysed;  // monsters whose rates the analyse view has shown

  // The town.
  std::vector<Errand> errands;
  bool savePressed = false;

  // The dungeon.
  MenuGoal menuGoal = MenuGoal::kNone;
  int healMember = -1;   // the member a heal is meant for, and the item's id
  int healItem = 0;
  bool escaping = false;  // on the way out to the town
  bool descending = false;  // the floor is done: down the stairs
  int wanderTarget = -1;  // a cell walked to while looking for battles
  int lostFights[5] = {};  // spot or last battles lost, by floor: the next try waits for a level
  int lostAtLevel[5] = {};
  bool floorVisited[5] = {};  // floors entered in this run, and those with nothing left to do
  bool floorCleared[5] = {};
  int lastReckoning = -1;  // the guard reckoning reported last
};

// The parts.
Action DecideTitle(AutoplayerState& s);
Action DecideNewGame(AutoplayerState& s);
Action DecideLoad(AutoplayerState& s);
Action DecideEnding(AutoplayerState& s);
Action DecideBattleTestMenu(AutoplayerState& s);
Action DecideTown(AutoplayerState& s);
Action DecideDungeon(AutoplayerState& s);
Action DecideDungeonPage(AutoplayerState& s);
Action DecideBattle(AutoplayerState& s);
// Whether the shop has a weapon or armour for someone that the gold pays for.
bool UpgradeAffordable();
// The town's errands for this visit.
std::vector<Errand> PlanTownVisit();

// The walk over the loaded floor: the cells the party can reach from where it stands,
// stepping on open cells, carried by warps, and around the battle spots not won yet unless
// `throughSpots`; for each, the steps it takes and the first direction to step in.
struct Reach {
  int steps[625];
  int firstDirection[625];
  bool Reaches(int x, int y) const { return steps[x * 25 + y] >= 0; }
  int Steps(int x, int y) const { return steps[x * 25 + y]; }
};
void FindReach(Reach* reach, bool throughSpots);
// A spot on the loaded floor that has not been won.
bool UnwonSpot(int x, int y);
// The direction's step in x and y (0 toward y-1, 1 toward x-1, 2 toward y+1, 3 toward x+1).
constexpr int kStepX[4] = {0, -1, 0, 1};
constexpr int kStepY[4] = {-1, 0, 1, 0};

// A report line, with the time, the levels and the gold.
void Report(AutoplayerState& s, const std::string& line);
// The run fails: the first reason stands, with the state and the last keys.
void Fail(AutoplayerState& s, const std::string& why);

// Watching: the checks of every frame; they write `failure`.
void CheckAllowedState(AutoplayerState& s);
bool SceneChangeAllowed(int from, int to, Mission mission);

// Shared reading of the party.
PlayerData& Party();
// The members in the formation, by place.
std::vector<int> FormationMembers();
// The experience levels a member has earned and not yet risen at the inn.
int LevelsDue(const CharacterRecord& member);
// Whether someone in the formation would rise at the inn.
bool AnyLevelDue();
// The member's share of its full HP, 0 to 1.
float HpShare(const CharacterRecord& member);
// The formation as it stands now, to count a fight over.
FightMembers FightMembersNow(const PlayerData& party);
// Those members' HP as a share of their full HP, in percent (rounded down): HP floored at
// 0, and one gone from the formation, knocked out, counts 0.
int FightHpShare(const PlayerData& party, const FightMembers& members);
// The damage one correct key of `member` does to `monster` (a blade blow spread over its
// keys, a fist blow, the charge a key adds to the spell), with the mage's spell of `attribute`.
float DamagePerKey(int member, const MonsterRecord& monster, int attribute);
// The owned skill key whose spell the monster takes worst (2..5), from its rates.
int BestAttribute(const MonsterRecord& monster);
// A fight reckoned beforehand: the party's damage per turn with its best typist, the
// turns that takes, the blows each place takes per enemy turn and the hardest one, and
// whether everyone stands at the end with some HP to spare.
struct FightEstimate {
  float partyDamagePerTurn = 0.0f;
  int turns = 999;
  float damageTaken[3] = {0.0f, 0.0f, 0.0f};
  float hardestBlow[3] = {0.0f, 0.0f, 0.0f};
  bool survives = false;
};
FightEstimate EstimateFight(const MonsterRecord& monster, int keysPerTurn);
// Keys a turn at the player's pace.
constexpr int kKeysPerTurn = 24;
// A uniform draw in [lo, hi].
int Draw(AutoplayerState& s, int lo, int hi);

}  // namespace qmtest
