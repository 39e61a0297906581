// Per scene: what the switch, the shutdown and each draw pass call. A scene without a row
// (7, values above 9, scenes not built) initialises, releases and draws nothing.
#pragma once

struct SceneRoutines {
  int scene;
  void (*init)(int previousScene);
  void (*release)();   // by the switch, when the scene is left
  void (*shutdown)();  // by ShutdownGame, when the scene is active
  void (*input)();     // only while the window is active
  void (*update)();
  void (*render3D)();
  void (*sprites)();   // first sprite batch
  void (*text)();      // first text pass
  void (*sprites2)();  // second sprite batch
  void (*text2)();     // second text pass
};

const SceneRoutines* FindScene(int scene);
