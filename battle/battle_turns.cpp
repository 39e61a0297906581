// The flow around the typed attack: the start of each player turn, the command menu, the
// start of the monster's turn and the entry into the game over.
#include "battle/battle.h"
#include "battle/hit_interval.h"
#include "core/genrand.h"
#include "core/key_rules.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

namespace {

const char kAttackCommand[] = "攻撃する";
const char kAnalyzeCommand[] = "解析";
constexpr int kAnalyzeAccessoryKind = 3;

}  // namespace

void CBattle::SetHitIntervals() {
  const int n = FormationSize();
  for (int i = 0; i < n; ++i) hitInterval[i] = qm::HitInterval(*MemberAt(i), hitInterval[i]);
  // Each member keeps the part of its interval that had run when the last attack ended.
  for (int i = 0; i < kPlaces; ++i) {
    memberTimer[i] = hitInterval[i] > 0 ? (memberTimer[i] - remainingShown) % hitInterval[i] + 7000 : 7000;
  }
}

int CBattle::BeginPlayerTurn() {
  typedPos = 0;
  typing.PickWord(word);
  flyingLetters.clear();
  keysThisTurn = 0;
  commandCursor = 0;
  hitReactTimer = 0;
  damageThisTurn = 0;
  chargePreview = 0;
  state = BATTLE_COMMAND;
  turnDelay = 100;
  for (int i = 0; i < kPlaces; ++i) {
    partyDamageTimers[i].clear();
    hitsThisTurn[i] = 0;
  }
  attackEnded = 0;
  magicChargePending = 0;

  const int n = FormationSize();
  for (int i = 0; i < n; ++i) {
    const CharacterRecord* m = MemberAt(i);
    if (m->kind == KIND_MAGE && !m->knockedOut) magicChargePending = 1;
  }

  SetHitIntervals();

  commands.clear();
  commands.emplace_back(kAttackCommand);
  if (party != nullptr) {
    party->accessoryFlag = 0;
    for (int i = 0; i < n; ++i) {
      const CharacterRecord* m = MemberAt(i);
      if (m->accessory != nullptr && m->accessory->kind == kAnalyzeAccessoryKind) party->accessoryFlag = 1;
    }
    if (party->accessoryFlag) commands.emplace_back(kAnalyzeCommand);
  }
  return 0;
}

int CBattle::UpdateCommandMenu() {
  if (state != BATTLE_COMMAND) return 0;
  if (!confirm) {
    // Up and down move the cursor round the commands; left and right the active member
    // round the formation.
    if (direction >= DIR_UP && direction <= DIR_RIGHT) {
      E3DPlaySound(selectSound, 0, 16384);
      const bool vertical = direction == DIR_UP || direction == DIR_DOWN;
      const int step = direction == DIR_UP || direction == DIR_LEFT ? -1 : 1;
      int& value = vertical ? commandCursor : activeMember;
      const int count = vertical ? static_cast<int>(commands.size()) : FormationSize();
      if (count > 0) value = (count + value + step) % count;
    }
    return 0;
  }
  if (commandCursor == 0) {
    confirm = 0;
    // Without a word list there is nothing to type: the attack is refused.
    if (typing.words.empty()) {
      E3DPlaySound(emptySound, 0, 16384);
      return 0;
    }
    state = BATTLE_TYPING;
    remaining = timeLimit;
    remainingShown = timeLimit;
    lastTick = timeGetTime();
  } else if (commandCursor == 1) {
    state = BATTLE_ANALYZE;
    confirm = 0;
  }
  return 0;
}

int CBattle::BeginEnemyTurn() {
  state = BATTLE_ENEMY_TURN;
  enemyLeadIn = 60;
  skillLaunched = 0;
  turnDelay = 100;
  for (std::vector<int>& numbers : partyDamageNumbers) numbers.clear();
  chargePreview = 0;
  // -1 when no skill can be drawn: the monster then does nothing this turn.
  chosenSkill = monster.ChooseSkill(GenrandInt32());
  return 0;
}

int CBattle::EnterGameOver() {
  state = BATTLE_GAME_OVER;
  gameOverAlpha = 1;
  if (FSOUND_IsPlaying(bgmChannel)) FSOUND_StopSound(bgmChannel);
  return 0;
}
