#include "dungeon/dungeon.h"

CDungeon g_Dungeon;
