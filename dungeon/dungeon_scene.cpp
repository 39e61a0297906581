#include "dungeon/dungeon_scene.h"

CDungeonScene g_DungeonScene;
