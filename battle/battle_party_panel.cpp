// The party panel: one plate per formation place with the member's face, HP and EXP gauges
// and the active member's mark, shaken by the monster's blows. A knocked-out member slides
// down once every running step has been retired, then leaves the formation.
#include "battle/battle.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

void CBattle::ReactionOffset(int place, float liftScale, float liftPower, float* ox, float* oy) {
  const float s = Scale();
  const float sX = config.scaleX;
  const int step = config.frameStep;
  int& timer = memberReactTimer[place];
  *ox = 0.0f;
  *oy = 0.0f;
  // The reaction to a blow, by the kind of the picture that struck.
  switch (memberReactKind[place]) {
    case 0: {
      timer -= 45 * step;
      const float k = qm::SinDeg(static_cast<float>(180 - timer)) * 20.0f;
      const float d = static_cast<float>((memberReactVariant[place] * -45) % 360);
      *ox = qm::SinDeg(d) * k * sX;
      *oy = qm::CosDeg(d) * k * s;
      break;
    }
    case 1: {
      timer -= 45 * step;
      const float k = qm::SinDeg(static_cast<float>(180 - timer)) * 20.0f / 30.0f;
      *ox = -hitReactX * k * sX;
      *oy = -hitReactY * k * s;
      break;
    }
    case 2:
      timer -= 20 * step;
      *oy = -qm::SinDeg(static_cast<float>(180 - timer)) * liftScale *
            (static_cast<float>(memberReactPower[place]) / liftPower) * s;
      break;
    default:
      // A picture of another kind shakes nothing, but its reaction still runs out.
      timer -= 45 * step;
      break;
  }
}

int CBattle::DrawPartyPanel() {
  if (state == BATTLE_NONE || state == BATTLE_LAST_INTRO || party == nullptr) return 0;
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  const float pw = static_cast<float>(plateWidth);
  const float ph = static_cast<float>(plateHeight);
  const int step = config.frameStep;

  for (int i = 0; i < FormationSize();) {
    const int memberIndex = party->formation[i];
    CharacterRecord& m = *MemberAt(i);
    float ox = 0.0f;
    float oy = 0.0f;
    if (memberReactTimer[i] > 0) {
      ReactionOffset(i, 70.0f, 20.0f, &ox, &oy);
    } else if (m.knockedOut && m.knockOutFrames > 0 && runningEffects.empty()) {
      if (m.knockOutFrames == kKnockOutFrames) E3DPlaySound(crashSound, 0, 16384);
      oy = static_cast<float>(kKnockOutFrames - m.knockOutFrames) * 4.5f;
      m.knockOutFrames -= step;
      if (m.knockOutFrames <= 0) {
        // The member leaves the formation with 1 HP; those behind move up one place.
        m.knockedOut = 0;
        party->memberFlags[memberIndex] = 0;
        partyDamageNumbers[i].clear();
        partyDamageTimers[i].clear();
        m.hp = 1;
        party->formation.erase(party->formation.begin() + i);
        const int n = FormationSize();
        if ((activeMember > i || activeMember >= n) && activeMember > 0) activeMember -= 1;
        continue;
      }
    }

    const float cx = ColumnCentre(i);
    const float px = cx - 0.21f * pw * s + ox;
    const float py = h - (0.7f * ph + 40.0f) * s + oy;
    E3DSetSpriteARGB(plateBackSprite, E3DCOLOR4UC{192, 255, 255, 255});
    for (int plate : {plateBackSprite, plateFontSprite, plateSprite}) {
      E3DRenderSprite(plate, 0.42f * s, 0.7f * s, D3DXVECTOR3(px, py, 0.0f));
    }
    E3DRenderSprite(faceSprites[memberIndex], 1.2f * s, 1.2f * s,
                    D3DXVECTOR3(cx - (0.42f * pw - 10.0f) * s / 2.0f + ox, h - (0.7f * ph + 33.0f) * s + oy, 0.0f));

    const float gaugeX = cx - 0.21f * pw * s + 90.0f * s + ox;
    const D3DXVECTOR3 hpAt(gaugeX, h - 0.7f * ph * s - 2.0f * s + oy, 0.0f);
    E3DRenderSprite(hpRedSprite, 0.43f * s, 0.3f * s, hpAt);
    E3DSetSpriteUV(hpYellowSprite, 0.0f, qm::GaugeFill(static_cast<float>(m.hp), static_cast<float>(m.maxHp)), 0.0f, 1.0f);
    E3DRenderSprite(hpYellowSprite, 0.43f * s, 0.3f * s, hpAt);

    const D3DXVECTOR3 expAt(gaugeX, h - 0.7f * ph * s + 28.0f * s + oy, 0.0f);
    E3DRenderSprite(hpRedSprite, 0.43f * s, 0.3f * s, expAt);
    float exp = qm::GaugeFill(static_cast<float>(m.exp - m.levelStartExp), static_cast<float>(m.nextLevelExp - m.levelStartExp));
    if (exp > 1.0f) exp = 1.0f;
    E3DSetSpriteUV(expGreenSprite, 0.0f, exp, 0.0f, 1.0f);
    E3DRenderSprite(expGreenSprite, 0.43f * s, 0.3f * s, expAt);

    if (i == activeMember) {
      E3DRenderSprite(edgeSprite, 2.0f * s, 2.0f * s,
                      D3DXVECTOR3(cx - static_cast<float>(edgeWidth) * s + ox,
                                  h - (2.0f * static_cast<float>(edgeHeight) + 21.0f) * s + oy, 0.0f));
    }
    ++i;
  }
  return 0;
}
