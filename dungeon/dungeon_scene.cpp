#include "dungeon/dungeon_scene.h"

CDungeonScene g_DungeonScene;
int g_DungeonHidden = 0;
