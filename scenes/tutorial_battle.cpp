// The tutorial's battle: the scripted encounter, the battle's routines of each frame, and
// the interludes the script opens while the command menu waits, once the kill is sure and
// while the result is shown.
#include "battle/battle.h"
#include "core/parse_int.h"
#include "dungeon/dungeon_scene.h"
#include "platform/win32/win32.h"
#include "scenes/tutorial_scene.h"

void CTutorialScene::RunBattle() {
  if (!battle || !dungeonScene) return;
  if (Command() == "@BATTLE") {
    dungeonScene->encounterPending = 1;
    dungeonScene->TurnToOpening(dungeon);
    line += 1;
  }
  if (dungeonScene->encounterPending && dungeonScene->battleHold == 0) {
    mode = TUTORIAL_BATTLE;
    battle->state = BATTLE_APPEAR;
  }
  BattleStarts starts;
  starts.encounter = &dungeonScene->encounterPending;
  starts.hold = dungeonScene->battleHold;
  if (battle->Update(starts) == 1000) {
    mode = TUTORIAL_TEXT;
    selectDone = false;
  }
  battle->DrawSprites();
}

// The battle's text pass, after the text of a box's or door's page (see DrawDungeonOverlay).
void CTutorialScene::DrawBattleText() {
  if (dungeonScene && dungeonHidden == 0) dungeonScene->DrawText();
  if (battle) battle->DrawText();
}

bool CTutorialScene::RunInterlude(const char* startCommand, const char* endCommand) {
  if (Command() == startCommand) {
    line += 1;
    mode = TUTORIAL_TEXT;
  } else if (Command() == endCommand) {
    line += 1;
    mode = TUTORIAL_BATTLE;
    return true;
  }
  return false;
}

void CTutorialScene::RunSelect() {
  if (!battle || selectDone || battle->state != BATTLE_COMMAND) return;
  if (RunInterlude("@SELECTSTART", "@SELECTEND")) selectDone = true;
}

void CTutorialScene::RunLastTurn() {
  if (Command() != "@LASTTURN") return;
  if (battle) battle->monster.hp = qm::ParseInt(Field(1));
  line += 1;
  lastTurn = true;
}

// Once the kill is sure the attack's clock stands still until the block's end, which
// starts it again where it stood and lets Space or Enter end the attack.
void CTutorialScene::RunDying() {
  if (!battle || !battle->killAssured || !RunInterlude("@DYINGSTART", "@DYINGEND")) return;
  battle->lastTick = timeGetTime();
  for (int& timer : battle->memberTimer) timer = battle->remainingShown;
  battle->timePaused = false;
  battle->confirmEndsAttack = true;
}

void CTutorialScene::RunGold() {
  if (battle && battle->state == BATTLE_RESULT) RunInterlude("@GOLDSTART", "@GOLDEND");
}
