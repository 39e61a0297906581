// What a scene gives the scene switch: the routines that the switch, the shutdown and each
// draw pass call, and the sprite batch that the window frame closes. The rows are the
// wiring's (game/rows/); an empty routine does nothing.
#pragma once

#include "core/game_config.h"

// The sprite batch after whose routines the window frame is drawn, over the scene.
enum class FrameBatch { kNone, kFirst, kSecond };

struct SceneRoutines {
  int scene = 0;  // SceneId
  // The screen id, the configuration, and the scene that was active before.
  void (*init)(int screenId, const GameConfig& config, int previousScene) = nullptr;
  void (*release)() = nullptr;   // by the switch, when the scene is left
  void (*shutdown)() = nullptr;  // by ShutdownGame, when the scene is active
  void (*input)() = nullptr;     // only while the window is active
  void (*update)() = nullptr;
  void (*render3D)() = nullptr;
  void (*sprites)() = nullptr;   // first sprite batch
  void (*text)() = nullptr;      // first text pass
  void (*sprites2)() = nullptr;  // second sprite batch
  void (*text2)() = nullptr;     // second text pass
  FrameBatch windowFrame = FrameBatch::kNone;
};
