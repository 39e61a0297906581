// The two ways a fight starts: a random encounter and a battle spot's fixed monster.
#include "battle/battle.h"
#include "platform/fmod/fmod.h"

void CBattle::ResetForBattle() {
  runningEffects.clear();
  lastHitVariant = -1.0f;
  lastEnemyVariant = -1.0f;
  hitReactVariant = 0;
  hitReactTimer = 0;
  crashSoundPending = 1;
  dropOffset = 0.0f;
  deathDrop = 60;
  killSignalled = 0;
  chargePreview = 0;
  keysTowardBlow = 0;
  for (int i = 0; i < kPlaces; ++i) {
    blowCounter[i] = 0;
    totalHits[i] = 0;
    memberTimer[i] = 0;
  }
  battleTime = 0;
  specialBattle = false;
  remainingShown = 0;
  killAssured = false;
}

int CBattle::StartRandomBattle(int* encounterFlag, int hold) {
  if (encounterFlag == nullptr || *encounterFlag == 0 || hold != 0) return 0;
  *encounterFlag = 0;
  // The battle test has copied its chosen monster in already. A floor without random
  // monsters has nothing to meet: the encounter is dropped.
  if (!InBattleTest() && (monsterTable == nullptr || !monsterTable->PickRandom(&monster))) return 0;
  state = BATTLE_APPEAR;
  ResetForBattle();
  return 0;
}

int CBattle::StartSpecialBattle(bool* request, int hold, BattleSpotRecord* spotRecord, int cellX, int cellY) {
  if (request == nullptr || !*request || hold != 0) return 0;
  *request = false;
  // A spot naming a monster the floor does not have starts nothing.
  if (spotRecord == nullptr || monsterTable == nullptr ||
      !monsterTable->PickSpecial(spotRecord->monsterIndex, &monster)) {
    return 0;
  }
  if (site.floor == nullptr || *site.floor < 4) {
    state = BATTLE_APPEAR;
  } else {
    lastBattle = true;
    state = BATTLE_LAST_INTRO;
    if (!FSOUND_IsPlaying(bgmChannel)) {
      bgmChannel = FSOUND_PlaySoundEx(FSOUND_FREE, bgmLast, nullptr, 0);
      FSOUND_SetLoopMode(bgmChannel, FSOUND_LOOP_NORMAL);
    }
  }
  ResetForBattle();
  spotX = cellX;
  spotY = cellY;
  specialBattle = true;
  spot = spotRecord;
  return 0;
}
