// Scene numbers and the drawn title bar's boxes.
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

enum TitleButton {
  TITLE_BUTTON_NONE = 0,
  TITLE_BUTTON_MINIMIZE = 1,
  TITLE_BUTTON_CLOSE = 2,
};
