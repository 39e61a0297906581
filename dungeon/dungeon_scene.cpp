/*
 * Defines the global flag g_DungeonHidden, which starts at 0.
 */
#include "dungeon/dungeon_scene.h"

int g_DungeonHidden = 0;
