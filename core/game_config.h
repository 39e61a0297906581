// The player's settings from Config.txt.
#pragma once

#include <vector>

struct GameConfig {
  int frameStep = 2;
  int fullScreen = 0;
  int width = 800;
  int height = 600;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  int titleBarHeight = 30;
  int viewDistance = 11;
  int bgmOn = 1;
  int seOn = 1;
  int bgmVolume = 50;
  int seVolume = 50;
  int alphabetAbove = 0;
  std::vector<int> romajiChoice = std::vector<int>(kRomajiRows, 0);

  static constexpr int kRomajiRows = 25;
  // The largest view distance the dungeon draws; larger values in the file are cut to it.
  static constexpr int kMaxViewDistance = 49;
};

extern GameConfig g_Config;
