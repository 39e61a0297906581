// The game over: the screen fades to black under "GAME OVER"; a confirm, at any moment of
// the fade, goes back to the title.
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/safe_math.h"
#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"

int CBattle::DrawGameOverFade() {
  if (state != BATTLE_GAME_OVER) return 0;
  gameOverAlpha += 2 * config.frameStep;
  if (gameOverAlpha > 255) gameOverAlpha = 255;
  const float w = static_cast<float>(config.width);
  // Both scales come from the width, the longer side: the picture covers the screen.
  E3DSetSpriteARGB(backSprite, E3DCOLOR4UC{gameOverAlpha, 255, 255, 255});
  E3DRenderSprite(backSprite, qm::Ratio(w, static_cast<float>(backSize.width)),
                  qm::Ratio(w, static_cast<float>(backSize.height)), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
  if (confirm) {
    E3DPlaySound(startSound, 0, 16384);
    Sleep(200);
    if (sceneRequest != nullptr) *sceneRequest = SCENE_TITLE;
    confirm = 0;
  }
  return 0;
}

int CBattle::DrawGameOver() {
  if (state != BATTLE_GAME_OVER) return 0;
  const POINT at = qm::TextAt(static_cast<float>(config.width) / 2.0f - 72.0f * Scale(),
                              static_cast<float>(config.height) / 2.0f);
  E3DDrawTextByFontID(screenId, messageFont, at, "GAME OVER", E3DCOLOR4UC{gameOverAlpha, 255, 255, 255});
  return 0;
}
