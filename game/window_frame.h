// The drawn window frame: title bar with a minimise and a close box, windowed mode only.
#pragma once

#include "core/game_config.h"
#include "core/sprite_image.h"

// The drawn title bar's boxes, as g_TitleButton holds them.
enum TitleButton {
  TITLE_BUTTON_NONE = 0,
  TITLE_BUTTON_MINIMIZE = 1,
  TITLE_BUTTON_CLOSE = 2,
};

class CWindowFrame {
 public:
  void Init(int screenId, GameConfig config, int* titleButton);
  void Load();
  void Draw();

  GameConfig config;
  int* titleButton = nullptr;
  int screenId = 0;
  SpriteImage frame;
  SpriteImage minimize;
  SpriteImage close;
  SpriteImage minimizePush;
  SpriteImage closePush;
};
