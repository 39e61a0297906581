// The running skill steps, every frame: each waits out its delay, lands its blow on a
// member once (defence, guard, knock-out), sounds, draws, and is retired when it has run.
#include "battle/battle.h"
#include "core/genrand.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr int kNoBlowTarget = 4;  // 4 or more strikes nobody
constexpr int kRandomTarget = 3;  // a member drawn when the blow lands
constexpr int kDefenceAccessoryKind = 1;
constexpr int kDamageNumberFrames = 180;

}  // namespace

void CBattle::PlayGuard(int place, int memberIndex) {
  const ArmorRecord* armor = party->members[memberIndex].armor;
  if (armor == nullptr || armor->skill == nullptr) return;
  const float s = Scale();
  const float ph = static_cast<float>(plateHeight);
  for (const SkillLevel& guardStep : armor->skill->levels) {
    SkillLevel step = guardStep;
    step.framesTotal = 2 * step.duration * step.frameCount;
    step.delayLeft = 2 * step.delay;
    step.frame = step.firstFrame;
    step.x = ColumnCentre(place);
    step.y = static_cast<float>(config.height) - (0.7f * ph + 60.0f) * s + 0.35f * ph * s;
    step.applied = 0;
    step.active = 1;
    // A guard is a picture only: it never strikes, so it cannot guard again.
    step.target = kNoBlowTarget;
    step.effect = step.effectA;
    runningEffects.push_back(step);
  }
}

void CBattle::StrikeMember(int entry) {
  const int n = FormationSize();
  SkillLevel* step = &runningEffects[entry];
  const int t = step->target == kRandomTarget ? static_cast<int>(GenrandInt32() % static_cast<unsigned>(n)) : step->target;
  // A place the formation no longer has (a party picture with a low target) strikes nobody.
  if (t < 0 || t >= n) {
    step->applied = 1;
    step->active = 1;
    return;
  }
  const int memberIndex = party->formation[t];
  CharacterRecord& m = party->members[memberIndex];

  if (memberReactTimer[t] <= 0 && step->mark) {
    memberReactTimer[t] = 180;
    memberReactVariant[t] = qm::TruncateToInt(step->variant);
    memberReactKind[t] = step->effect != nullptr ? step->effect->kind : 0;
    step->mark = 0;
  }

  // The blow grows from powerFull toward powerLow as the monster loses HP.
  const float f = monster.maxHp > 0 ? static_cast<float>(monster.maxHp - monster.hp) / static_cast<float>(monster.maxHp)
                                    : 0.0f;
  const float power =
      static_cast<float>(step->powerFull) - static_cast<float>(step->powerFull - step->powerLow) * f * f;
  memberReactPower[t] = qm::TruncateToInt(power);

  const bool physical = step->magical == 0;
  int defence = physical ? m.physicalDefence : m.magicDefence;
  if (m.armor != nullptr) defence += physical ? m.armor->defence : m.armor->magicDefence;
  if (m.accessory != nullptr && m.accessory->kind == kDefenceAccessoryKind) defence += monster.accessoryDefenceBonus;

  const int damage = qm::TruncateToInt(power - static_cast<float>(defence));
  auto takeHp = [&](int amount) {
    m.hp -= amount;
    partyDamageNumbers[t].push_back(amount);
    partyDamageTimers[t].push_back(kDamageNumberFrames);
  };
  if (damage > 0) {
    takeHp(damage);
  } else if (step->powerFull > 0) {
    // Fully blocked: the fencer's armour stops physical blows and the mage's magic ones;
    // every other blow still takes 1 HP.
    const int magical = step->magical;
    if (m.kind == KIND_FIGHTER) {
      takeHp(1);
    } else if (m.kind == KIND_FENCER && magical == 0) {
      PlayGuard(t, memberIndex);
    } else if (m.kind == KIND_FENCER && magical == 1) {
      takeHp(1);
    } else if (m.kind == KIND_MAGE && magical == 0) {
      takeHp(1);
    } else if (m.kind == KIND_MAGE && magical == 1) {
      PlayGuard(t, memberIndex);
    }
    step = &runningEffects[entry];  // the guard may have moved the list
  }
  step->applied = 1;
  step->active = 1;

  if (!m.knockedOut && m.hp <= 0) {
    m.knockedOut = 1;
    m.knockOutFrames = kKnockOutFrames;
    if (m.kind == KIND_MAGE) magicChargePending = 0;
  }
}

void CBattle::DrawEffect(SkillLevel& step) {
  const EffectRecord* e = step.effect;
  if (e == nullptr || e->kind < 0 || e->kind > 2) return;
  if (e->kind != 1 && step.delayLeft > 0) return;
  // A sheet without columns or rows is one frame.
  const bool sheet = e->columns >= 1 && e->rows >= 1;
  const int columns = sheet ? e->columns : 1;
  const int rows = sheet ? e->rows : 1;
  int f = e->kind == 2 ? step.frame : qm::TruncateToInt(step.variant);
  if (!sheet) f = 0;
  const int column = f % columns;
  const int row = f / columns;
  E3DSetSpriteUV(e->sprite, static_cast<float>(column) / columns, static_cast<float>(column + 1) / columns,
                 static_cast<float>(row) / rows, static_cast<float>(row + 1) / rows);

  const float s = Scale();
  const float frameW = static_cast<float>(e->drawWidth) / static_cast<float>(columns);
  const float frameH = static_cast<float>(e->drawHeight) / static_cast<float>(rows);
  const float sx = step.scaleX * qm::Ratio(static_cast<float>(e->drawWidth), static_cast<float>(e->width)) * s;
  const float sy = step.scaleY * qm::Ratio(static_cast<float>(e->drawHeight), static_cast<float>(e->height)) * s;

  if (e->kind == 0) {
    // Crosses the step's point along its direction, through the point at half time.
    const float angle = step.variant * -45.0f;
    const float travel = static_cast<float>(2 * step.duration - step.framesTotal - step.duration) * step.speed * s;
    const float x = step.x + travel * qm::SinDeg(angle) - frameW * 0.5f * step.scaleX * s;
    const float y = step.y + travel * qm::CosDeg(angle) - frameH * 0.5f * step.scaleY * s;
    E3DRenderSprite(e->sprite, sx, sy, D3DXVECTOR3(x, y, 0.0f));
  } else if (e->kind == 1) {
    const float active = static_cast<float>(step.active);
    const float k = step.framesTotal > step.duration ? 0.5f * active : active;
    const float x = step.x + step.pointX - frameW * 0.5f * step.scaleX * k * s;
    const float y = step.y + step.pointY - frameH * 0.5f * step.scaleY * k * s;
    E3DRenderSprite(e->sprite, sx * k, sy * k, D3DXVECTOR3(x, y, 0.0f));
    hitReactX = step.pointX;
    hitReactY = step.pointY;
    hitReactZ = 0.0f;
  } else {
    const float active = static_cast<float>(step.active);
    const float x = step.x + step.pointX - frameW * 0.5f * step.scaleX * active * s;
    const float y = step.y + step.pointY - frameH * 0.5f * step.scaleY * active * s;
    E3DRenderSprite(e->sprite, sx * active, sy * active, D3DXVECTOR3(x, y, 0.0f));
    const int frames = 2 * step.duration;
    step.frame = frames >= 1 ? step.firstFrame + (frames * step.frameCount - step.framesTotal) / frames : 0;
  }
}

int CBattle::DrawEnemyAttacks() {
  if (FormationSize() == 0) return 0;
  // By index: a guard's steps join the end of the list during the pass and are reached too.
  for (size_t i = 0; i < runningEffects.size();) {
    if (runningEffects[i].delayLeft <= 0 && runningEffects[i].applied == 0 &&
        runningEffects[i].target < kNoBlowTarget) {
      StrikeMember(static_cast<int>(i));
    }
    SkillLevel& step = runningEffects[i];
    if (step.delayLeft <= 0 && step.playSound) {
      E3DPlaySound(step.sound, 0, 0x4000);
      step.playSound = 0;
    }
    DrawEffect(step);
    if (step.delayLeft <= 0) {
      step.framesTotal -= config.frameStep;
    } else {
      step.delayLeft -= config.frameStep;
    }
    if (step.framesTotal < 0) {
      runningEffects.erase(runningEffects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return 0;
}
