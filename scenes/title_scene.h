// The title: the product's title picture fading in, its music, and the menu New Game,
// Load Game, Tutorial, Exit.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/sprite_image.h"

struct FSOUND_SAMPLE;

class CTitleScene {
 public:
  void Init(int screenId, GameConfig config, int previousScene);
  void Load();
  void ReadInput();
  void Update();
  void DrawSprites();
  void DrawText();
  void Release();

  GameConfig config;
  std::vector<std::string> captions;
  int screenId = 0;
  int keys[256] = {};
  int direction = -1;
  bool confirm = false;
  SpriteImage titleBitmap;
  SpriteImage titlePicture;
  SpriteImage version;
  int cursorSound = 0, startSound = 0, exitSound = 0;
  int font = 0;
  int cursor = 0;
  FSOUND_SAMPLE* music = nullptr;
  int musicChannel = -1;
  int fadeTimer = 0;
  int fadeValue = 0;

 private:
  int alpha_ = 255;  // this frame's alpha, shared by the sprite and the text pass
};
