// The tutorial started in-process for its tests: the shipped tables, floor 0, the tutorial
// party and media, a script of the test's own (or the shipped one), the record backend (or
// gl) and the virtual clock; and a player who goes through the lesson as it asks: confirms
// each text, answers the questions, takes a few steps, ends the walk and fights the battle
// by typing the shown words.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/harness/harness.h"
#include "platform/runtime/clock.h"
#include "scenes/tutorial_scene.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace qmtest {

struct TutorialStart {
  // The script's lines, each split at its commas as the game splits it; empty with
  // `shippedScript` for the shipped one.
  std::vector<std::string> script;
  bool shippedScript = false;
  bool noScriptFile = false;  // the script file is missing
  bool sixtyFps = true;
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  std::string screenshotDir;
  std::vector<int> screenshotFrames;
};

// A start on a script of the test's own.
inline TutorialStart Script(std::vector<std::string> lines, bool sixtyFps = true) {
  TutorialStart start;
  start.script = std::move(lines);
  start.sixtyFps = sixtyFps;
  return start;
}

inline std::vector<std::string> ScriptFields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == ',') fields.emplace_back();
    else fields.back().push_back(c);
  }
  return fields;
}

// A game whose first scene is the tutorial, as the title's Tutorial entry asks for it.
inline std::unique_ptr<GameRun> StartTutorial(const TutorialStart& start) {
  GameOptions options;
  options.video = start.video;
  options.shippedFiles = true;
  options.config = ConfigFields(start.sixtyFps ? 1 : 0, 1);
  options.screenshotDir = start.screenshotDir;
  options.screenshotFrames = start.screenshotFrames;
  if (!start.shippedScript) {
    std::vector<std::vector<std::string>> records;
    for (const std::string& line : start.script) records.push_back(ScriptFields(line));
    const bool write = !start.noScriptFile;
    // The script's folder becomes this run's own, with the test's script (or none) in it.
    options.prepare = [records, write] {
      std::filesystem::remove("Data/Tutorial");
      std::filesystem::create_directory("Data/Tutorial");
      if (write) WriteCryptFile("Data/Tutorial/tutorial.txt", records);
    };
  }
  auto game = std::make_unique<GameRun>(options);
  g_Scene = SCENE_TUTORIAL;
  return game;
}

// The first field of the script line the tutorial stands on ("" past the end).
inline std::string TutorialCommand() {
  const CTutorialScene& t = g_TutorialScene;
  if (t.line < 0 || t.line >= static_cast<int>(t.script.size())) return "";
  return t.script[static_cast<size_t>(t.line)][0];
}

// Taps a key and runs one frame; a key tapped in the frame before gets a frame up first, so
// that the two taps do not read as one held key.
inline void TapFrame(GameRun& game, int key) {
  static int lastKey = -1, lastFrame = -1;
  if (key == lastKey && lastFrame == qm::clock::FrameCount()) game.RunFrames(1);
  qm::harness::TapKey(key);
  game.RunFrames(1);
  lastKey = key;
  lastFrame = qm::clock::FrameCount();
}

// Runs frames until `done` holds after one; false when it never did within `limit`.
template <class Pred>
bool RunUntil(GameRun& game, Pred done, int limit = 5000) {
  for (int i = 0; i < limit; ++i) {
    if (!game.RunFrames(1)) return false;
    if (done()) return true;
  }
  return false;
}

// Runs until the text on show has typed out, then confirms it.
inline bool ConfirmWhenTyped(GameRun& game) {
  if (!RunUntil(game, [] { return g_TutorialScene.textCount >= g_TutorialScene.textLimit; }, 2000)) return false;
  TapFrame(game, VK_SPACE);
  return true;
}

// What the player did, for the tests to check against the modes the lesson needs.
struct TutorialVisit {
  int blocks = 0;         // title and message blocks confirmed
  int questions = 0;      // questions answered
  int walks = 0;          // walks ended
  bool stepStarted = false, stepTaken = false;  // the first walk's step
  int wordsTyped = 0;     // words typed out in full
  int turns = 0;          // typed attacks begun
  bool analysed = false;  // the analyse view was opened
  int lastKeyFrame = 0;   // the frame of the last typed key
  int keyFrames = 6;      // frames between keys: six, ten a second at 60 fps, as a quick typist types
  std::vector<int> menuHpPercent;  // the monster's HP in percent each time the command menu opened
  int menuState = -1;              // the battle's state as last seen for menuHpPercent
  std::set<int> saidYes;  // the questions (by line) answered "はい" once already
  int battleState = -1;   // the battle's state as last seen, and the frame it was first seen
  int stateFrame = 0;
  std::vector<std::string> wrongModes;  // "line: command in mode n" where a block waited in another mode
};

// One step of the player's part, by what the tutorial shows now. With `yesOnce` each
// question is answered "はい" the first time and "いいえ" after (a question that loops back
// would otherwise come again without end), else always "いいえ"; the first walk takes one
// step forward before it is ended.
inline void PlayStep(GameRun& game, TutorialVisit& visit, bool yesOnce) {
  CTutorialScene& t = g_TutorialScene;
  CBattle& b = g_Battle;
  const std::string command = TutorialCommand();
  if (b.state == BATTLE_COMMAND && visit.menuState != BATTLE_COMMAND && visit.menuState != BATTLE_ANALYZE &&
      b.monster.maxHp > 0)
    visit.menuHpPercent.push_back(static_cast<int>(100LL * b.monster.hp / b.monster.maxHp));
  visit.menuState = b.state;
  const bool block = command == "@TITLEEND" || command == "@WINDOWEND" || (command == "@IF" && t.choiceShown);
  if (block && t.mode != TUTORIAL_TEXT)
    visit.wrongModes.push_back(std::to_string(t.line) + ": " + command + " in mode " + std::to_string(t.mode));
  if (t.mode == TUTORIAL_TEXT && block) {
    if (t.textCount < t.textLimit) return (void)game.RunFrames(1);
    const int answer = yesOnce && !visit.saidYes.count(t.line) ? 0 : 1;
    if (command == "@IF" && t.choiceCursor != answer) return TapFrame(game, 'K');
    if (command == "@IF" && answer == 0) visit.saidYes.insert(t.line);
    visit.blocks += command != "@IF";
    visit.questions += command == "@IF";
    return TapFrame(game, VK_SPACE);
  }
  if (t.mode == TUTORIAL_WALK) {
    CDungeonScene& party = g_DungeonScene;
    if (visit.walks == 0 && !visit.stepTaken) {
      // One step ahead: I held for a frame, then the step runs out.
      if (!visit.stepStarted) {
        visit.stepStarted = true;
        qm::harness::PressKey('I');
        game.RunFrames(1);
        qm::harness::ReleaseKey('I');
        return;
      }
      if (party.motion == MOTION_IDLE) visit.stepTaken = true;
      return (void)game.RunFrames(1);
    }
    visit.walks += 1;
    return TapFrame(game, 'F');
  }
  if (t.mode == TUTORIAL_BATTLE) {
    // A player takes a moment to see what the battle shows before choosing.
    if (b.state != visit.battleState) {
      visit.battleState = b.state;
      visit.stateFrame = qm::clock::FrameCount();
    }
    if (b.state != BATTLE_TYPING && qm::clock::FrameCount() - visit.stateFrame < 10) return (void)game.RunFrames(1);
    switch (b.state) {
      case BATTLE_APPEAR:
        return TapFrame(game, VK_SPACE);
      case BATTLE_COMMAND: {
        // With `yesOnce` the analyse view is looked at once, where the menu offers it.
        const int wanted = yesOnce && !visit.analysed && b.commands.size() > 1 ? 1 : 0;
        if (b.commandCursor != wanted) return TapFrame(game, 'K');
        visit.analysed = visit.analysed || wanted == 1;
        visit.turns += wanted == 0;
        return TapFrame(game, VK_SPACE);
      }
      case BATTLE_ANALYZE:
        return TapFrame(game, VK_SPACE);
      case BATTLE_TYPING:
        if (b.remaining > 0 && b.confirmEndsAttack && b.killAssured) return TapFrame(game, VK_SPACE);
        if (qm::clock::FrameCount() - visit.lastKeyFrame < visit.keyFrames) return (void)game.RunFrames(1);
        visit.lastKeyFrame = qm::clock::FrameCount();
        if (b.remaining > 0 && b.typedPos < static_cast<int>(b.word.keyString.size())) {
          visit.wordsTyped += b.typedPos + 1 == static_cast<int>(b.word.keyString.size());
          return TapFrame(game, KeyFor(b.word.keyString[static_cast<size_t>(b.typedPos)]));
        }
        return (void)game.RunFrames(1);
      default:
        return (void)game.RunFrames(1);
    }
  }
  game.RunFrames(1);
}

// Plays the lesson until the title is back; false when it is not back within `limit` frames.
inline bool PlayThrough(GameRun& game, TutorialVisit& visit, bool yesOnce, int limit = 60000) {
  const int end = qm::clock::FrameCount() + limit;
  while (qm::clock::FrameCount() < end) {
    if (g_ActiveScene == SCENE_TITLE) return true;
    if (game.ended()) return false;
    PlayStep(game, visit, yesOnce);
  }
  return false;
}

}  // namespace qmtest
