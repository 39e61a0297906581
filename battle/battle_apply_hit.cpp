// The pictures of the party's blows on the monster: each step of the equipment's skill is
// written into the skill table as launched and a copy joins the running steps.
#include <cmath>

#include "battle/battle.h"
#include "core/genrand.h"
#include "core/safe_math.h"

namespace {

// Gives the full unsigned 32-bit draw as a float, so values above 2^24 lose their low bits.
float RandomFloat() { return static_cast<float>(GenrandInt32()); }

}  // namespace

// Changes the skill table's own steps in place (delays, variants, the A/B toggle), so a later call
// sees what this one left; only the pushed copies run. A null skill, or a step with no effect or a
// kind outside 0 to 2, adds nothing, and the result is always 0.
int CBattle::ApplyHit(SkillRecord* skill, int damage, int blowKind) {
  if (skill == nullptr) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  const float mw = static_cast<float>(monster.drawWidth) * monster.scale * s;
  const float mh = static_cast<float>(monster.drawHeight) * monster.scale * s;

  for (SkillLevel& step : skill->levels) {
    const EffectRecord* e = step.effectA;
    if (e == nullptr || e->kind < 0 || e->kind > 2) continue;
    // The delay is doubled here, and so is each duration below; for example, delay 5 waits 10.
    step.delayLeft = 2 * step.delay;
    step.x = w / 2.0f;
    // The monster's vertical centre: with height 600, scale 1 and a drawn height of 200, this
    // gives 300 + 180 - 100 = 380.
    step.y = h / 2.0f + 180.0f * s - mh / 2.0f;
    const bool mark = step.mark != 0;

    if (e->kind == 0) {
      // A picture crossing the monster.
      step.framesTotal = 2 * step.duration;
      step.active = 1;
      if (step.fixedVariant >= 0) {
        step.variant = static_cast<float>(step.fixedVariant);
      } else {
        float v = step.frameCount >= 1 ? static_cast<float>(GenrandInt32() % static_cast<unsigned>(step.frameCount)) : 0.0f;
        // This avoids showing the same variant twice in a row by stepping to the next one,
        // wrapping at 8 whatever the frame count; after 7 comes 0.
        if (v == lastHitVariant) v = std::fmod(v + 1.0f, 8.0f);
        step.variant = v;
      }
      // Kept across steps and calls, so the next kind-0 step of any hit avoids this variant.
      lastHitVariant = step.variant;
      step.effect = step.effectA;
      runningEffects.push_back(step);
      // A kind-0 step always takes over the monster's reaction. Kind 1 does so only when no
      // reaction runs, and kind 2 when none runs or the blow is not a fist.
      if (mark) {
        hitReactVariant = static_cast<int>(step.variant);
        hitReactDamage = damage;
        hitReactTimer = 180;
        hitReactKind = 0;
      }
    } else if (e->kind == 1) {
      // A picture at a random point of the monster, kept inside it by half a frame.
      step.framesTotal = 2 * step.duration;
      step.variant =
          step.frameCount >= 1 ? static_cast<float>(GenrandInt32() % static_cast<unsigned>(step.frameCount)) : 0.0f;
      // Half of one sheet cell's drawn width, after the step's and the screen's scale; taking it
      // off the span keeps the picture inside the monster.
      const float fw = qm::Ratio(static_cast<float>(e->width), static_cast<float>(qm::AtLeastOne(e->columns))) *
                       qm::Ratio(static_cast<float>(e->drawWidth), static_cast<float>(e->width)) * step.scaleX * s / 2.0f;
      const float fh = qm::Ratio(static_cast<float>(e->height), static_cast<float>(qm::AtLeastOne(e->rows))) *
                       qm::Ratio(static_cast<float>(e->drawHeight), static_cast<float>(e->height)) * step.scaleY * s /
                       2.0f;
      const float rx = RandomFloat();
      step.pointX = qm::OffsetInSpan(rx, mw - fw, (mw - fw) / 2.0f);
      const float ry = RandomFloat();
      step.pointY = qm::OffsetInSpan(ry, mh - fh, (mh - fh) / 2.0f);
      step.effect = step.effectA;
      step.active = 1;
      runningEffects.push_back(step);
      if (hitReactTimer == 0 && mark) {
        hitReactVariant = static_cast<int>(step.variant);
        hitReactTimer = 180;
        hitReactKind = 1;
      }
    } else {
      // A frame sequence on the monster, drawn larger for every 1500 damage.
      step.framesTotal = step.frameCount * 2 * step.duration;
      step.frame = step.firstFrame;
      // Each 1500 damage adds one size step; 3200 damage gives 3.
      step.active = damage / 1500 + 1;
      // The toggle is written into the table's step, so successive hits alternate between the two
      // pictures: useB 0 draws A and sets 1, and the next hit draws B.
      if (step.alternate == 0) {
        step.effect = step.effectA;
      } else if (step.useB == 0) {
        step.effect = step.effectA;
        step.useB = 1;
      } else {
        step.effect = step.effectB;
        step.useB = 0;
      }
      if (step.randomPoint) {
        const float rx = RandomFloat();
        step.pointX = qm::OffsetInSpan(rx, mw, mw / 2.0f);
        const float ry = RandomFloat();
        step.pointY = qm::OffsetInSpan(ry, mh, mh / 2.0f);
      }
      step.applied = 0;
      runningEffects.push_back(step);
      if (mark && (hitReactTimer == 0 || blowKind != BLOW_FIST)) {
        hitReactDamage = damage;
        hitReactTimer = 180;
        // Magical 0 gives a slash reaction, 1 a blow and 2 to 5 a spell; any other value keeps the
        // previous kind.
        if (step.magical == 0) {
          hitReactKind = 0;
        } else if (step.magical == 1) {
          hitReactKind = 1;
        } else if (step.magical >= 2 && step.magical <= 5) {
          hitReactKind = 2;
        }
        if (step.randomPoint) {
          // The reaction point moves away from the hit point with the damage; 500 damage moves it
          // 50 on each axis.
          hitReactX = step.pointX + static_cast<float>(damage) / 10.0f;
          hitReactY = step.pointY + static_cast<float>(damage) / 10.0f;
        } else {
          hitReactX = 0.0f;
          hitReactY = static_cast<float>(damage) / 20.0f + 50.0f;
        }
        hitReactZ = 0.0f;
      }
    }
  }
  return 0;
}
