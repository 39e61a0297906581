// Scene numbers, and the scene switch's two globals: the requested scene, which a scene
// writes to leave, and the scene whose resources are loaded.
#pragma once

enum SceneId {
  SCENE_QUIT = -1,
  SCENE_LOGO = 0,
  SCENE_TITLE = 1,
  SCENE_TOWN = 2,
  SCENE_DUNGEON = 3,
  SCENE_ENDING = 4,
  SCENE_NEWGAME = 5,
  SCENE_LOAD = 6,
  SCENE_TUTORIAL = 8,
  SCENE_BATTLETEST = 9,
};

extern int g_Scene;        // the requested scene (SceneId)
extern int g_ActiveScene;  // the scene whose resources are loaded; -1 before the first switch
