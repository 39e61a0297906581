// The monster's turn: the lead-in, the launch of the chosen skill's steps at the party's
// plates, and the hand-over back to the party (or to the game over) once all has played out.
#include <cmath>

#include "battle/battle.h"
#include "core/genrand.h"
#include "core/safe_math.h"

namespace {

constexpr int kDrawnTarget = 3;  // a target of 3 or more: the place is drawn at launch

float RandomFloat() { return static_cast<float>(GenrandInt32()); }

// The target shift of the accessory worn by the member at a place, when above 0.
int TargetShift(const CharacterRecord* m) {
  return m != nullptr && m->accessory != nullptr && m->accessory->targetShift > 0 ? m->accessory->targetShift : 0;
}

}  // namespace

void CBattle::LaunchEnemySkill() {
  if (chosenSkill < 0 || chosenSkill >= static_cast<int>(monster.skills.size())) return;
  SkillRecord* skill = monster.skills[chosenSkill];
  const int n = FormationSize();
  if (skill == nullptr || n == 0) return;
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  const float pw = static_cast<float>(plateWidth);
  const float ph = static_cast<float>(plateHeight);

  int drawnPlace = -1;  // the place the last drawn step of this launch received
  for (size_t i = 0; i < skill->levels.size(); ++i) {
    SkillLevel& step = skill->levels[i];
    int place = step.target;
    if (step.target >= kDrawnTarget) {
      if (i > 0 && step.samePlace && drawnPlace >= 0) {
        place = drawnPlace;
      } else {
        // The front member's accessory draws blows to the front; the middle one's (which
        // wins) away from it.
        int shift = TargetShift(MemberAt(0));
        if (n >= 2 && TargetShift(MemberAt(1)) > 0) shift = -TargetShift(MemberAt(1));
        const int r = static_cast<int>(GenrandInt32() % 1000u);
        place = r < 599 + shift ? 0 : (r >= 998 ? 2 : 1);
        if (place > n - 1) place = n - 1;
        drawnPlace = place;
      }
    }
    const EffectRecord* e = step.effectA;
    if (place < 0 || place >= n || e == nullptr || e->kind < 0 || e->kind > 2) continue;

    step.x = ColumnCentre(place);
    step.applied = 0;
    step.active = 1;
    step.delayLeft = 2 * step.delay;
    EffectRecord* effect = step.effectA;
    if (e->kind == 2) {
      step.framesTotal = 2 * step.duration * step.frameCount;
      step.frame = step.firstFrame;
      step.y = h - (0.7f * ph + 60.0f) * s + 0.35f * ph * s;
      if (step.randomPoint) {
        const float rx = RandomFloat();
        step.pointX = qm::OffsetInSpan(rx, 0.42f * pw * s, 0.21f * pw * s);
        const float ry = RandomFloat();
        step.pointY = qm::OffsetInSpan(ry, 0.35f * ph * s, 0.175f * ph * s);
      }
      if (step.alternate) {
        step.effect = step.useB == 0 ? step.effectA : step.effectB;
        step.useB = step.useB == 0 ? 1 : 0;
      } else {
        step.effect = step.effectA;
      }
      effect = step.effect;
    } else {
      step.framesTotal = 2 * step.duration;
      step.y = h - (0.7f * ph + 40.0f) * s + 0.36f * ph * s;
      if (step.fixedVariant >= 0) {
        step.variant = static_cast<float>(step.fixedVariant);
      } else {
        const int columns = qm::AtLeastOne(e->columns);
        const int rows = qm::AtLeastOne(e->rows);
        float v = static_cast<float>((GenrandInt32() % static_cast<unsigned>(columns)) * static_cast<unsigned>(rows));
        if (v == lastEnemyVariant) v = std::fmod(v + 1.0f, static_cast<float>(rows * columns));
        step.variant = v;
      }
      lastEnemyVariant = step.variant;
      const float rx = RandomFloat();
      step.pointX = qm::OffsetInSpan(rx, 0.42f * pw * s, 0.21f * pw * s);
      const float ry = RandomFloat();
      step.pointY = qm::OffsetInSpan(ry, 0.36f * ph * s, 0.175f * ph * s);
    }
    runningEffects.push_back(step);
    runningEffects.back().effect = effect;
    runningEffects.back().target = place;
  }
}

int CBattle::UpdateEnemyTurn() {
  if (state != BATTLE_ENEMY_TURN) return 0;
  if (enemyLeadIn > 0) {
    enemyLeadIn -= config.frameStep;
    return 0;
  }
  if (skillLaunched == 0) {
    LaunchEnemySkill();
    skillLaunched = 1;
    return 0;
  }
  if (turnDelay > 0) {
    turnDelay -= config.frameStep;
    return 0;
  }
  if (!runningEffects.empty()) return 0;
  if (party != nullptr) {
    for (const CharacterRecord& m : party->members) {
      if (m.knockOutFrames > 0) return 0;
    }
  }
  if (FormationSize() > 0) {
    BeginPlayerTurn();
    return 1000;
  }
  EnterGameOver();
  return 0;
}
