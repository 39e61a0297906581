// The drawn window frame: title bar with a minimise and a close box, windowed mode only.
#pragma once

#include "core/game_config.h"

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
  int frameSprite = 0;
  int minimizeSprite = 0;
  int closeSprite = 0;
  int minimizePushSprite = 0;
  int closePushSprite = 0;
  int frameWidth = 1, frameHeight = 1;
  int minimizeWidth = 1, minimizeHeight = 1;
  int closeWidth = 1, closeHeight = 1;
  int minimizePushWidth = 1, minimizePushHeight = 1;
  int closePushWidth = 1, closePushHeight = 1;
};
