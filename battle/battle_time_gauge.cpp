// The monster's HP gauge and the typed attack's time gauge, which empties toward the right.
#include "battle/battle.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

int CBattle::DrawTimeGauge() {
  // `ResetForBattle` sets `deathDrop` to 60, so both gauges vanish once it moves from that value.
  if ((state != BATTLE_TYPING && state != BATTLE_ENEMY_TURN) || deathDrop != 60) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  const D3DXVECTOR3 hpAt(w / 2.0f - static_cast<float>(hpGaugeBackSize.width) / 2.0f, h / 2.0f + 45.0f * s, 0.0f);
  E3DRenderSprite(hpGaugeBackSprite, 1.0f, 0.3f * s, hpAt);
  E3DSetSpriteUV(hpGaugeSprite, 0.0f, qm::GaugeFill(static_cast<float>(monster.hp), static_cast<float>(monster.maxHp)), 0.0f,
                 1.0f);
  E3DRenderSprite(hpGaugeSprite, 1.0f, 0.3f * s, hpAt);

  // Turned 180 degrees about its centre, the part kept from the left of the picture shows at the
  // right end.
  E3DSetSpriteRotation(timeGaugeSprite,
                       D3DXVECTOR2(static_cast<float>(timeGaugeSize.width) / 2.0f,
                                   static_cast<float>(timeGaugeSize.height) / 2.0f),
                       180.0f);
  // The fill is `remaining` over `timeLimit`: 3500 of 7000 keeps half the bar.
  E3DSetSpriteUV(timeGaugeSprite, 0.0f, qm::GaugeFill(static_cast<float>(remaining), static_cast<float>(timeLimit)), 0.0f, 1.0f);
  E3DRenderSprite(timeGaugeSprite, 1.0f, 0.3f * s,
                  D3DXVECTOR3(w / 2.0f - static_cast<float>(timeGaugeSize.width) / 2.0f, h / 2.0f + 50.0f * s, 0.0f));
  return 0;
}
