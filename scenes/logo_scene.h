// The maker's logo: fades in and out over the background, then asks for the title.
#pragma once

#include "core/game_config.h"
#include "core/sprite_image.h"

class CLogoScene {
 public:
  void Init(int screenId, GameConfig config);
  void Load();
  // The scene's whole logic, run in the sprite pass.
  void Draw();
  void Release();

  int screenId = 0;
  GameConfig config;
  SpriteImage logo;
  int delay = 0, fadeIn = 0, fadeOut = 0, hold = 0;
  int fadeInAlpha = 0, fadeOutAlpha = 255;

 private:
  void DrawLogo(int alpha);
};
