// The autoplayer's loop: each frame it watches the game (figures, checks, progress), lets
// the part for the screen on show choose a key, taps it at the player's pace and runs the
// frame.
#include "tests/autoplayer.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <fstream>
#include <sstream>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "platform/text_codec.h"
#include "scenes/ending_scene.h"
#include "scenes/load_scene.h"
#include "scenes/new_game_scene.h"
#include "scenes/town_scene.h"
#include "scenes/tutorial_scene.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

constexpr int kResidentSampleFrames = 9000;

// Folds one value into the running hash using shifts of the hash itself, so the same values mixed
// in another order give another result; every watcher below relies on this to tell apart screens
// that share values in different fields.
std::uint64_t Mix(std::uint64_t hash, long long value) {
  hash ^= static_cast<std::uint64_t>(value) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash;
}

std::uint64_t MixText(std::uint64_t hash, const std::string& text) {
  // Each byte is widened as unsigned, so CP932 bytes above 127 mix in as positive values rather
  // than as sign-extended negatives.
  for (char c : text) hash = Mix(hash, static_cast<unsigned char>(c));
  return hash;
}

// What a player notices as a new screen: the scene, the battle's state and word, the open
// page, submenu, prompt or script line. A new one takes a moment to read.
std::uint64_t ScreenOnShow() {
  // Both the active and the requested scene go in, so a requested change shows as a new screen
  // even before the active scene follows it.
  std::uint64_t h = Mix(Mix(0, g_ActiveScene), g_Scene);
  const CBattle& b = g_Battle;
  h = Mix(h, b.state);
  // While typing, the word's keys and whether time is left go in, so a new word or the timer
  // running out counts as a new screen, but each typed key does not.
  if (b.state == BATTLE_TYPING) h = Mix(MixText(h, b.word.keyString), b.remaining > 0);
  const CTownScene& t = g_TownScene;
  const CDungeonScene& d = g_DungeonScene;
  switch (g_ActiveScene) {
    case SCENE_TOWN:
      // Only open or closed flags and the count of level-up messages go in; cursor moves within a
      // menu are left to EverythingThatMoves, so they cause no reading pause.
      for (int v : {t.submenuOpen, t.selectOpen, t.listOpen, t.buyPromptOpen, t.overwritePromptOpen, t.innStayed,
                    t.innNoGold, static_cast<int>(t.levelUpMessages.size())})
        h = Mix(h, v);
      break;
    case SCENE_DUNGEON:
      for (int v : {d.page, d.subDialogOpen, d.treasureMessage, d.doorMessage, d.itemChosen, d.itemUsed}) h = Mix(h, v);
      break;
    case SCENE_NEWGAME:
      h = Mix(h, g_NewGameScene.entryOpen);
      break;
    case SCENE_LOAD:
      h = Mix(h, g_LoadScene.promptOpen);
      break;
    case SCENE_ENDING:
      // The logo only counts once it is fully shown (alpha 255), not at every fade step.
      h = Mix(Mix(h, g_EndingScene.scriptIndex), g_EndingScene.logoAlpha >= 255);
      break;
    case SCENE_TUTORIAL:
      h = Mix(Mix(h, g_TutorialScene.mode), g_TutorialScene.line);
      break;
    default:
      break;
  }
  return h;
}

// Everything that moves while the game goes on; when none of it changes for a long while
// the run is stuck.
std::uint64_t EverythingThatMoves() {
  // Starting from the screen hash means any new screen also counts as movement for the stall check
  // in Watch.
  std::uint64_t h = ScreenOnShow();
  const CBattle& b = g_Battle;
  // The intro timers and the growth and hold counters are mixed as sums, which is enough to notice
  // that any one of them moved.
  for (long long v : {static_cast<long long>(b.typedPos), static_cast<long long>(b.monster.hp),
                      static_cast<long long>(b.remaining), static_cast<long long>(b.enemyLeadIn),
                      static_cast<long long>(b.turnDelay), static_cast<long long>(b.runningEffects.size()),
                      static_cast<long long>(b.commandCursor), static_cast<long long>(b.activeMember),
                      static_cast<long long>(b.spellAttribute), static_cast<long long>(b.gameOverAlpha),
                      static_cast<long long>(b.introTimer1 + b.introTimer2 + b.introTimer3),
                      static_cast<long long>(b.risePosition), static_cast<long long>(b.groundPosition),
                      static_cast<long long>(b.growthCounter + b.holdCounter), static_cast<long long>(b.deathDrop)})
    h = Mix(h, v);
  const CDungeonScene& d = g_DungeonScene;
  for (long long v : {static_cast<long long>(d.cellX), static_cast<long long>(d.cellY),
                      static_cast<long long>(d.facing), static_cast<long long>(d.cameraPos[0]),
                      static_cast<long long>(d.cameraPos[2]), static_cast<long long>(d.yaw),
                      static_cast<long long>(d.entry), static_cast<long long>(d.memberCursor),
                      static_cast<long long>(d.listRow + d.listTop), static_cast<long long>(d.choice)})
    h = Mix(h, v);
  const PlayerData& p = g_Session.party;
  h = Mix(h, p.gold);
  for (const CharacterRecord& m : p.members) h = Mix(Mix(Mix(h, m.hp), m.exp), m.level);
  const CTownScene& t = g_TownScene;
  for (int v : {t.mainCursor, t.subCursor, t.kindCursor, t.listRow, t.listScroll, t.yesNoCursor, t.areaCursor,
                t.saveSlot, t.innTimer})
    h = Mix(h, v);
  const CNewGameScene& n = g_NewGameScene;
  h = MixText(Mix(Mix(Mix(h, n.pageCursor), n.gridColumn), n.gridRow), n.editName);
  h = Mix(Mix(h, g_LoadScene.slotCursor), g_LoadScene.promptCursor);
  const CEndingScene& e = g_EndingScene;
  h = Mix(Mix(Mix(Mix(h, e.startFlash), e.lineTimer), e.endFade), e.logoAlpha);
  // Only the last staff line's position is taken, so scrolling credits keep the hash changing
  // while the ending runs.
  if (!e.staffLineY.empty()) h = Mix(h, static_cast<long long>(e.staffLineY.back()));
  const CTutorialScene& u = g_TutorialScene;
  h = Mix(Mix(h, u.textCount), u.line);
  return h;
}

// A frame step of 1 is taken as about 60 frames a second (17 ms), anything else as about 30 (33
// ms); all pacing and the report's clock derive from this.
int FrameMilliseconds(const AutoplayerState& s) { return s.frameStep == 1 ? 17 : 33; }

// Frames until the next key: at least two, so that a key pressed twice in a row is never
// read as one key held.
int Frames(const AutoplayerState& s, int milliseconds) {
  // Integer division truncates: a 20 ms walk key at 33 ms a frame gives 0 and is raised to 2; 290
  // ms gives 8 frames at 33 ms and 17 at 17 ms.
  return std::max(2, milliseconds / FrameMilliseconds(s));
}

int PaceFrames(AutoplayerState& s, Pace pace) {
  switch (pace) {
    case Pace::kType:
      if (s.options.typingPace > 0.0f) {
        // A set pace is turned into a mean gap with 30% either way: 4 keys a second gives a 250 ms
        // mean and a draw from 175 to 325 ms.
        const float mean = 1000.0f / s.options.typingPace;
        return Frames(s, Draw(s, static_cast<int>(0.7f * mean), static_cast<int>(1.3f * mean)));
      }
      return Frames(s, Draw(s, 150, 290));  // about 4.5 keys a second
    case Pace::kWalk:
      return Frames(s, Draw(s, 20, 80));
    case Pace::kMenu:
    default:
      return Frames(s, Draw(s, 230, 420));
  }
}

// Letters and digits appear as themselves in the last-keys list; unnamed keys fall back to their
// number.
std::string KeyName(int key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  switch (key) {
    case VK_RETURN: return "RETURN";
    case VK_ESCAPE: return "ESCAPE";
    case VK_SPACE: return "SPACE";
    case VK_BACK: return "BACK";
    case VK_UP: return "UP";
    case VK_DOWN: return "DOWN";
    case VK_LEFT: return "LEFT";
    case VK_RIGHT: return "RIGHT";
    case VK_INSERT: return "INSERT";
    default: return std::to_string(key);
  }
}

// Resets the progress clock that Watch compares against milestoneFrames; the count only appears in
// failure dumps.
void Milestone(AutoplayerState& s) {
  s.milestones += 1;
  s.milestoneFrame = qm::clock::FrameCount();
}

int Battles(const PlayFigures& f) {
  int n = 0;
  // Only won battles are counted, since OnBattleState adds to these counters on the result states
  // alone.
  for (const FloorFigures& floor : f.floors) n += floor.randomBattles + floor.spotBattles;
  return n;
}

// Counts the treasure and door entries marked done across all floors; Watch compares it each frame
// to spot a newly opened box or door.
int OpenedObjects() {
  int n = 0;
  for (int i = 0; i < kDungeonFloors; ++i) {
    for (const auto& [key, entry] : g_Session.progress.treasureProgress[i]) n += entry.done ? 1 : 0;
    for (const auto& [key, entry] : g_Session.progress.doorProgress[i]) n += entry.done ? 1 : 0;
  }
  return n;
}

// The state a failure is reported with.
std::string StateDump(const AutoplayerState& s) {
  // The dump is built only once, by the first Fail, and is appended under the failure reason.
  std::ostringstream out;
  const CBattle& b = g_Battle;
  const CDungeonScene& d = g_DungeonScene;
  const CTownScene& t = g_TownScene;
  const PlayerData& p = Party();
  out << "frame " << qm::clock::FrameCount() << ", scene " << g_ActiveScene << " (requested " << g_Scene
      << "), battle state " << b.state << ", floor " << g_Dungeon.requestedFloor << " (deepest " << p.deepestFloor
      << ")\n";
  out << "dungeon: cell " << d.cellX << "," << d.cellY << " facing " << d.facing << " motion " << d.motion
      << " page " << d.page << " entry " << d.entry << " dialog " << d.subDialogOpen << " queue " << d.queueActive
      << " hold " << d.battleHold << " pending " << d.encounterPending << "/" << d.spotBattlePending << "\n";
  out << "town: main " << t.mainCursor << " open " << t.submenuOpen << " sub " << t.subCursor << " select "
      << t.selectOpen << " kind " << t.kindCursor << " list " << t.listOpen << " row " << t.listScroll << "+"
      << t.listRow << " prompt " << t.buyPromptOpen << " yes/no " << t.yesNoCursor << " inn " << t.innStayed << "/"
      << t.innTimer << "\n";
  out << "battle: monster hp " << b.monster.hp << "/" << b.monster.maxHp << " remaining " << b.remaining << " typed "
      << b.typedPos << "/" << b.word.keyString.size() << " active " << b.activeMember << " command "
      << b.commandCursor << "\n";
  out << "party: gold " << p.gold << ", formation";
  for (int m : p.formation) out << " " << m;
  for (const CharacterRecord& m : p.members)
    out << "; L" << m.level << " hp " << m.hp << "/" << m.maxHp << " exp " << m.exp << "/" << m.nextLevelExp;
  out << "\nmilestones " << s.milestones << " (last at frame " << s.milestoneFrame << "), battles "
      << Battles(s.figures) << ", wipe-outs " << s.figures.wipeOuts << "\nlast keys:";
  for (const std::string& key : s.lastKeys) out << " " << key;
  return out.str();
}

void OnSceneChange(AutoplayerState& s, int from, int to) {
  // The transition is checked against the mission's rules first; on a disallowed change nothing
  // below is reset, and Step stops after Watch.
  if (!SceneChangeAllowed(from, to, s.options.mission)) {
    Fail(s, "scene " + std::to_string(from) + " went to " + std::to_string(to) + ", which no rule allows");
    return;
  }
  Milestone(s);
  // Clearing the floor here makes Watch's floor check further down see the dungeon floor as new
  // and report it as an entry on the same frame.
  s.floor = 0;
  s.menuGoal = MenuGoal::kNone;
  s.escaping = s.descending = false;
  s.wanderTarget = -1;
  switch (to) {
    case SCENE_NEWGAME:
      s.nameDone = false;
      break;
    case SCENE_TOWN:
      if (from == SCENE_NEWGAME || from == SCENE_LOAD) {
        // A party read anew: its levels and floors start again, and what the player knew
        // of the floors belongs to the party left behind.
        std::fill(std::begin(s.levels), std::end(s.levels), 0);
        s.deepest = 0;
        std::fill(std::begin(s.floorVisited), std::end(s.floorVisited), false);
        std::fill(std::begin(s.floorCleared), std::end(s.floorCleared), false);
      }
      s.figures.townVisits += 1;
      // Each visit to town plans its errands afresh, and the save flag is cleared so a save may be
      // made again on this visit.
      s.errands = PlanTownVisit();
      s.savePressed = false;
      Report(s, "town, visit " + std::to_string(s.figures.townVisits));
      break;
    case SCENE_ENDING:
      s.figures.endingSeen = true;
      Report(s, "the ending");
      break;
    case SCENE_TITLE:
      // A negative "from" is not reported, so only a return to the title is announced.
      if (from >= 0) Report(s, "the title");
      break;
    default:
      break;
  }
}

void OnBattleState(AutoplayerState& s, int from, int to) {
  const CBattle& b = g_Battle;
  // Outside the dungeon the floor is 0 and no floor figures are touched, so fights in the battle
  // test or tutorial never count towards a floor.
  const int floor = g_ActiveScene == SCENE_DUNGEON ? g_Dungeon.requestedFloor : 0;
  FloorFigures* f = floor >= 1 && floor <= 4 ? &s.figures.floors[floor] : nullptr;
  if (to == BATTLE_TYPING) {
    s.figures.attacks += 1;
    s.fightAttacks += 1;
  }
  // A fight starts from no battle, or with the last battle's intro; its start frame, members, HP
  // share and attack count are snapshotted for its report line.
  if (from == BATTLE_NONE || to == BATTLE_LAST_INTRO) {
    s.fightFrame = qm::clock::FrameCount();
    s.fightMembers = FightMembersNow(Party());
    s.fightHp = FightHpShare(Party(), s.fightMembers);
    s.fightAttacks = 0;
  }
  if (from == BATTLE_NONE && to == BATTLE_APPEAR) {
    // A battle that appears while a wander target is set is one met on purpose while walking about
    // for fights.
    if (f && s.wanderTarget >= 0) f->grindBattles += 1;
    if (g_ActiveScene == SCENE_BATTLETEST) s.figures.battleTestFights += 1;
    if (g_ActiveScene == SCENE_TUTORIAL) s.figures.tutorialBattles += 1;
  }
  if (to == BATTLE_LAST_INTRO) {
    s.figures.bossAttempts += 1;
    for (int i = 0; i < 3; ++i) s.figures.bossLevels[i] = Party().members[i].level;
    Report(s, "the last battle");
  }
  if (to == BATTLE_RESULT || to == BATTLE_FINAL_WIN) {
    Milestone(s);
    if (g_ActiveScene == SCENE_BATTLETEST) s.figures.battleTestWins += 1;
    if (f) {
      (b.specialBattle ? f->spotBattles : f->randomBattles) += 1;
      f->goldWon += b.goldWon;
      if (b.specialBattle || s.options.battleLines) {
        char line[240];
        std::string name;
        if (!qm::Cp932ToUtf8(b.monster.name, name)) name = "?";
        // The buffer is bounded and snprintf truncates longer lines. Example: a 120 HP monster
        // felled in 4 attacks over 600 frames at 33 ms gives 30 damage an attack and 19 s.
        std::snprintf(line, sizeof line, "F%d %s %s %d HP: %d attacks of %d, %d s, HP %d%% to %d%%, +%d gold", floor,
                      b.specialBattle ? "guard" : "battle", name.c_str(), b.monster.maxHp, s.fightAttacks,
                      (b.monster.maxHp - b.monster.hp) / std::max(1, s.fightAttacks),
                      (qm::clock::FrameCount() - s.fightFrame) * FrameMilliseconds(s) / 1000, s.fightHp,
                      FightHpShare(Party(), s.fightMembers), b.goldWon);
        Report(s, line);
      } else if (Battles(s.figures) % 10 == 0) {
        Report(s, "battle " + std::to_string(Battles(s.figures)));
      }
    }
  }
  // Drops are only expected after a guard fight, so reaching them from a random battle fails the
  // run.
  if (to == BATTLE_DROPS && !b.specialBattle) Fail(s, "a random battle reached the drops");
  if (to == BATTLE_GAME_OVER && g_ActiveScene == SCENE_DUNGEON) {
    s.figures.wipeOuts += 1;
    std::string name;
    if (!qm::Cp932ToUtf8(b.monster.name, name)) name = "?";
    Report(s, "lost to " + name + " after " + std::to_string(s.fightAttacks) + " attacks, HP " +
                  std::to_string(s.fightHp) + "% at the start");
    if (b.specialBattle && floor >= 1 && floor <= 4) {
      s.lostFights[floor] += 1;
      s.lostAtLevel[floor] = Party().members[0].level;
    }
    Report(s, "wiped out on floor " + std::to_string(floor));
    // With the default of 3, the fourth wipe-out fails the run.
    if (s.figures.wipeOuts > s.options.maxWipeOuts)
      Fail(s, "the party was wiped out " + std::to_string(s.figures.wipeOuts) + " times");
  }
}

void Watch(AutoplayerState& s) {
  const int frame = qm::clock::FrameCount();
  // Scene changes are handled before everything else, because OnSceneChange resets the floor and
  // plans that the checks below depend on.
  if (g_ActiveScene != s.scene) {
    const int from = s.scene;
    s.scene = g_ActiveScene;
    OnSceneChange(s, from, g_ActiveScene);
  }
  if (g_Battle.state != s.battleState) {
    const int from = s.battleState;
    s.battleState = g_Battle.state;
    OnBattleState(s, from, g_Battle.state);
  }
  // The floor only counts once the requested floor has finished loading, so a floor in transition
  // is neither reported nor timed.
  if (g_ActiveScene == SCENE_DUNGEON && g_Dungeon.loadedFloor == g_Dungeon.requestedFloor) {
    const int floor = g_Dungeon.requestedFloor;
    if (floor != s.floor) {
      s.floor = floor;
      s.escaping = s.descending = false;
      s.wanderTarget = -1;
      Milestone(s);
      // A zero first level marks a floor never entered, so only the first entry records the
      // members' levels.
      if (floor >= 1 && floor <= 4 && s.figures.floors[floor].firstLevels[0] == 0)
        for (int i = 0; i < 3; ++i) s.figures.floors[floor].firstLevels[i] = Party().members[i].level;
      Report(s, "floor " + std::to_string(floor));
    }
    if (floor >= 1 && floor <= 4) s.figures.floors[floor].frames += 1;
  }
  // Levels are watched only in town and the dungeon. After a new game or a load, OnSceneChange has
  // zeroed them, so a fresh party's lower levels are not taken as a fall.
  for (int i = 0; i < 3 && (g_ActiveScene == SCENE_TOWN || g_ActiveScene == SCENE_DUNGEON); ++i) {
    const int level = Party().members[i].level;
    if (level > s.levels[i]) Milestone(s);
    if (level < s.levels[i]) Fail(s, "a state no rule allows: member " + std::to_string(i) + "'s level fell");
    s.levels[i] = level;
  }
  if (const int opened = OpenedObjects(); opened != s.openedObjects) {
    // A drop in the opened count, as with another party's progress, is taken silently and only
    // becomes the new baseline.
    if (opened > s.openedObjects) Milestone(s);
    s.openedObjects = opened;
  }
  if (g_ActiveScene == SCENE_TUTORIAL && g_TutorialScene.line != s.tutorialLine) {
    // The lesson moves on line by line.
    s.tutorialLine = g_TutorialScene.line;
    Milestone(s);
  }
  CheckAllowedState(s);
  // The stall clock restarts whenever anything moves. With the default 2400 frames, 2401 unchanged
  // frames fail the run.
  if (const std::uint64_t look = EverythingThatMoves(); look != s.look) {
    s.look = look;
    s.lookFrame = frame;
  } else if (frame - s.lookFrame > s.options.stallFrames) {
    Fail(s, "nothing has changed for " + std::to_string(s.options.stallFrames) + " frames");
  }
  // Progress is a separate clock: the run can keep moving and still fail if no milestone comes
  // within milestoneFrames.
  if (frame - s.milestoneFrame > s.options.milestoneFrames)
    Fail(s, "no progress for " + std::to_string(s.options.milestoneFrames) + " frames");
  if (frame >= s.options.frameLimit) Fail(s, "the run took more than " + std::to_string(s.options.frameLimit) + " frames");
  // Memory is sampled at frames divisible by 9000, about every 297 s at 33 ms a frame.
  if (frame % kResidentSampleFrames == 0) s.figures.residentKb.push_back(ResidentKilobytes());
}

Action Decide(AutoplayerState& s) {
  // While the requested scene differs from the active one, no key is pressed, so nothing meant for
  // the old screen lands on the new one.
  if (g_Scene != g_ActiveScene) return kNoKey;  // a scene change is on its way
  const bool fighting = g_Battle.state != BATTLE_NONE;
  switch (g_ActiveScene) {
    case SCENE_TITLE: return DecideTitle(s);
    case SCENE_NEWGAME: return DecideNewGame(s);
    case SCENE_LOAD: return DecideLoad(s);
    case SCENE_TOWN: return DecideTown(s);
    // The dungeon and battle test share one scene for walking or menus and fighting; the battle
    // state decides which part chooses the key.
    case SCENE_DUNGEON: return fighting ? DecideBattle(s) : DecideDungeon(s);
    case SCENE_ENDING: return DecideEnding(s);
    case SCENE_BATTLETEST: return fighting ? DecideBattle(s) : DecideBattleTestMenu(s);
    case SCENE_TUTORIAL: return DecideBattle(s);
    default: return kNoKey;
  }
}

bool Step(AutoplayerState& s) {
  // Watch runs before any key, so a failure it finds stops the step before a key is pressed or a
  // frame is run.
  Watch(s);
  if (!s.failure.empty()) return false;
  const int frame = qm::clock::FrameCount();
  // The lesson's texts, questions and walks are the tutorial player's business.
  if (g_ActiveScene == SCENE_TUTORIAL && g_Scene == SCENE_TUTORIAL && g_TutorialScene.mode != TUTORIAL_BATTLE) {
    PlayStep(s.game, s.tutorial, true);
    // After the tutorial player's step, the autoplayer's own next key is held at least two frames
    // off, so the two never press on adjacent frames.
    s.nextKeyFrame = std::max(s.nextKeyFrame, qm::clock::FrameCount() + 2);
    // The comma expression records the failure and then yields false.
    return !s.game.ended() || (Fail(s, "the game ended"), false);
  }
  if (const std::uint64_t screen = ScreenOnShow(); screen != s.screen) {
    // A new screen: a moment to take it in.
    s.screen = screen;
    // A new screen delays the next key by 300 to 650 ms: at 33 ms a frame, that is 9 to 19 frames.
    // The max keeps any later key time already set.
    s.nextKeyFrame = std::max(s.nextKeyFrame, frame + Frames(s, Draw(s, 300, 650)));
  }
  if (frame >= s.nextKeyFrame) {
    const Action action = Decide(s);
    if (!s.failure.empty()) return false;
    if (action.key != 0) {
      qm::harness::TapKey(action.key);
      // The key is logged with the number of the frame about to run, the one that reads the tap.
      s.lastKeys.push_back(std::to_string(frame + 1) + ":" + KeyName(action.key));
      // Only the last 24 keys are kept for the failure dump.
      if (s.lastKeys.size() > 24) s.lastKeys.pop_front();
      // The pace counts from the frame after the tap. A decision with no key leaves the next key
      // frame unchanged, so Decide is asked again on the next frame.
      s.nextKeyFrame = frame + 1 + PaceFrames(s, action.pace);
    }
  }
  // Exactly one frame runs per step, whether or not a key was pressed.
  if (!s.game.RunFrames(1)) {
    Fail(s, "the game ended");
    return false;
  }
  return true;
}

}  // namespace

void Fail(AutoplayerState& s, const std::string& why) {
  // Only the first failure is kept, with the state at that moment; later calls change nothing.
  if (s.failure.empty()) s.failure = why + "\n" + StateDump(s);
}

void Report(AutoplayerState& s, const std::string& line) {
  if (!s.options.report) return;
  const int frame = qm::clock::FrameCount();
  const PlayerData& p = Party();
  // Play time is derived from the frame count. For example, frame 18000 at 33 ms is 594000 ms,
  // shown as 9:54.
  std::fprintf(s.options.report, "[seed %u, frame %7d, %3d:%02d] %-46s levels %d/%d/%d, gold %5d, wipe-outs %d\n",
               s.options.seed, frame, frame * FrameMilliseconds(s) / 60000, frame * FrameMilliseconds(s) / 1000 % 60,
               line.c_str(), p.members[0].level, p.members[1].level, p.members[2].level, p.gold, s.figures.wipeOuts);
  std::fflush(s.options.report);
}

AutoplayerState::AutoplayerState(GameRun& run, const PlayOptions& playOptions)
    : game(run), options(playOptions), rng(playOptions.seed), frameStep(g_Config.frameStep) {}

// Both bounds are included: Draw(s, 1, 100) yields 1 to 100.
int Draw(AutoplayerState& s, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(s.rng); }

Autoplayer::Autoplayer(GameRun& game, const PlayOptions& options)
    : state_(std::make_unique<AutoplayerState>(game, options)) {
  // Both clocks start at the current frame, so a run begun late is not taken as stalled or without
  // progress at once.
  state_->milestoneFrame = state_->lookFrame = qm::clock::FrameCount();
  // Objects already opened, as in a loaded save, form the baseline and are not counted as
  // milestones.
  state_->openedObjects = OpenedObjects();
}

Autoplayer::~Autoplayer() = default;

bool Autoplayer::PlayUntil(const std::function<bool()>& done) {
  AutoplayerState& s = *state_;
  while (s.failure.empty()) {
    // The done test is only made after a step succeeded, and each successful step counts as one
    // frame in the figures.
    if (!Step(s)) break;
    s.figures.frames += 1;
    if (done()) return true;
  }
  return false;
}

bool Autoplayer::PlayMission() {
  AutoplayerState& s = *state_;
  switch (s.options.mission) {
    case Mission::kNewGame:
    case Mission::kLoadSave:
      // Both game missions end back on a settled title screen after the ending was seen; the equal
      // scenes rule out a change still pending.
      return PlayUntil([&s] { return s.figures.endingSeen && g_ActiveScene == SCENE_TITLE && g_Scene == SCENE_TITLE; });
    case Mission::kTutorial:
      return PlayUntil([&s] { return s.missionBegun && g_ActiveScene == SCENE_TITLE && g_Scene == SCENE_TITLE; });
    case Mission::kBattleTest:
      return PlayUntil([&s] {
        // The battle test is done past level 4, once the scene is settled either on the title or
        // on the test with no fight running.
        return s.battleTestLevel > 4 && g_Scene == g_ActiveScene &&
               (g_ActiveScene == SCENE_TITLE || (g_ActiveScene == SCENE_BATTLETEST && g_Battle.state == BATTLE_NONE));
      });
  }
  return false;
}

const std::string& Autoplayer::Failure() const { return state_->failure; }
const PlayFigures& Autoplayer::Figures() const { return state_->figures; }
const std::string& Autoplayer::TypedName() const { return state_->typedName; }
int Autoplayer::RenamedMember() const { return state_->renamedMember; }

// Reads the Linux proc status file. atol skips the spaces after "VmRSS:" and stops at " kB"; a
// missing file or line gives 0.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

}  // namespace qmtest
