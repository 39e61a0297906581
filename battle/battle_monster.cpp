// The monster on screen: shaken by the party's blows, blinking once the pending charge will
// finish it, and, once it is beaten and the attack has closed, its fall and the victory:
// gold for a fast fight and the battle spot marked won.
#include <cmath>

#include "battle/battle.h"
#include "core/safe_math.h"
#include "data/party_rules.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

namespace {

constexpr int kDeathDropFrames = 60;
constexpr float kDropPerFrame = 40.0f;
// A fight whose typed attacks took this long or longer pays the monster's least gold.
constexpr double kFastFightMs = 35000.0;

bool DrawsMonster(int state) {
  switch (state) {
    case BATTLE_APPEAR:
    case BATTLE_COMMAND:
    case BATTLE_ANALYZE:
    case BATTLE_TYPING:
    case BATTLE_ENEMY_TURN:
    case BATTLE_GAME_OVER:
      return true;
    default:
      return false;
  }
}

}  // namespace

float CBattle::MonsterRestingTop() const {
  const float s = Scale();
  return static_cast<float>(config.height) / 2.0f + 180.0f * s -
         static_cast<float>(monster.drawHeight) * monster.scale * s;
}

void CBattle::RenderMonster(float x, float y, unsigned char alpha) {
  const float s = Scale();
  E3DSetSpriteARGB(monster.sprite, E3DCOLOR4UC{alpha, 255, 255, 255});
  E3DRenderSprite(monster.sprite,
                  qm::Ratio(static_cast<float>(monster.drawWidth), static_cast<float>(monster.width)) * monster.scale * s,
                  qm::Ratio(static_cast<float>(monster.drawHeight), static_cast<float>(monster.height)) * monster.scale * s,
                  D3DXVECTOR3(x, y, 0.0f));
}

void CBattle::PayGold() {
  const int t = battleTime;
  int gold = monster.goldMin;
  if (t < kFastFightMs) {
    const double share = (kFastFightMs - t) / kFastFightMs;
    gold += qm::TruncateToInt(share * share * static_cast<double>(monster.goldMax - monster.goldMin));
  }
  goldWon = gold;
  if (party != nullptr) AddGold(*party, gold);
}

void CBattle::MarkSpotWon() {
  if (!specialBattle || site.floor == nullptr || site.spotProgress == nullptr) return;
  CellMap<ProgressEntry>& progress = site.spotProgress[ProgressIndex(*site.floor)];
  // A spot the party has no entry for is left alone.
  auto entry = progress.find(CellKey(spotX, spotY));
  if (entry != progress.end()) entry->second.done = true;
}

void CBattle::CheckVictory() {
  if (monster.hp > 0 || remaining > 0 || turnDelay > 0) return;
  // The monster drops out of sight first; the last monster does not fall.
  if (!lastBattle && deathDrop > 0) {
    if (crashSoundPending) {
      E3DPlaySound(crashSound, 0, 16384);
      crashSoundPending = 0;
    }
    dropOffset = static_cast<float>(kDeathDropFrames - deathDrop) * kDropPerFrame;
    deathDrop -= config.frameStep;
    return;
  }
  if (FSOUND_IsPlaying(bgmChannel)) FSOUND_StopSound(bgmChannel);
  if (lastBattle) {
    E3DPlaySound(crashSound, 0, 16384);
    state = BATTLE_FINAL_WIN;
  } else {
    state = BATTLE_RESULT;
  }
  PayGold();
  MarkSpotWon();
}

int CBattle::DrawMonster() {
  if (!DrawsMonster(state)) return 0;
  CheckVictory();
  // The victory has left the monster's states: it is no longer drawn.
  if (!DrawsMonster(state)) return 0;
  const float s = Scale();
  const int step = config.frameStep;

  // The shake of a blow, away from where it struck.
  float ox = 0.0f;
  float oy = 0.0f;
  if (hitReactTimer > 0) {
    const int fall = hitReactKind == 1 ? 45 : hitReactKind == 2 ? 15 : 30;
    hitReactTimer -= fall * step;
    if (hitReactTimer > 0) {
      const float a = qm::SinDeg(static_cast<float>(180 - hitReactTimer));
      if (hitReactKind == 1 || hitReactKind == 2) {
        ox = -hitReactX * a;
        oy = -hitReactY * a;
      } else {
        const float m = a * static_cast<float>(hitReactDamage) * 0.5f;
        const float d = static_cast<float>((hitReactVariant * -45) % 360);
        ox = qm::SinDeg(d) * m;
        oy = qm::CosDeg(d) * m;
      }
    }
  }

  // Blinking while the pending charge (or what has been dealt) finishes it.
  unsigned char alpha = 255;
  if (monster.hp - chargePreview <= 0 && state != BATTLE_ENEMY_TURN) {
    blinkPhase = blinkPhase + 6 * step;
    alpha = static_cast<unsigned char>(191.0f + 63.0f * qm::CosDeg(static_cast<float>(blinkPhase)));
  }

  const float drawnWidth = static_cast<float>(monster.drawWidth) * monster.scale * s;
  RenderMonster(static_cast<float>(config.width) / 2.0f - drawnWidth / 2.0f + ox, MonsterRestingTop() + oy + dropOffset,
                alpha);
  return 0;
}
