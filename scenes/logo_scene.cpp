/*
 * Plays the logo in timed phases, each counted down by frameStep on every Draw call: a blank
 * delay, a fade-in, a hold at full alpha, a fade-out, and then a request for the title scene. Init
 * sets the lengths to 30, 30, 60 and 30 and must run before Draw.
 */
#include "scenes/logo_scene.h"

#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"

void CLogoScene::Init(int screen, GameConfig configuration) {
  screenId = screen;
  config = configuration;
  delay = 30;
  fadeIn = 30;
  fadeOut = 30;
  hold = 60;
  fadeInAlpha = 0;
  fadeOutAlpha = 255;
  Load();
}

void CLogoScene::Load() {
  E3DCreateBG(screenId, "Material\\Graphic\\Title\\logo_background.bmp", "", 0.0f, 0.0f, 0, 0.0f);
  logo.Load(screenId, "Material\\Graphic\\Title\\brindock.png");
}

void CLogoScene::DrawLogo(int alpha) {
  const float s = config.scaleY;
  E3DSetSpriteARGB(logo.id, E3DCOLOR4UC{alpha, 255, 255, 255});
  logo.Draw(config.width / 2.0f - 285 * s, config.height / 2.0f - 67 * s, 570 * s, 134 * s);
}

void CLogoScene::Draw() {
  const int step = config.frameStep;
  if (delay > 0) {
    delay -= step;
    if (delay > 0) return;
  }
  if (fadeIn > 0) {
    fadeIn -= step;
    // With a frameStep of 1, the fade-in takes 30 calls and reaches alpha 240, after which the
    // hold draws at 255.
    fadeInAlpha += 8 * step;
    DrawLogo(fadeInAlpha);
  }
  if (fadeIn <= 0 && hold > 0) {
    hold -= step;
    DrawLogo(255);
  }
  if (fadeIn <= 0 && hold <= 0 && fadeOut > 0) {
    fadeOut -= step;
    fadeOutAlpha -= 8 * step;
    DrawLogo(fadeOutAlpha);
  }
  // The title is requested only once all four counters have run out.
  if (delay <= 0 && fadeIn <= 0 && hold <= 0 && fadeOut <= 0) g_Scene = SCENE_TITLE;
}

void CLogoScene::Release() {
  E3DDestroyBG(screenId);
  E3DDestroySprite(logo.id);
}
