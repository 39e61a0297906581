// The battle's site in the dungeon scene, which the dungeon, the tutorial and the battle test
// all host it over: the dungeon's floor and spot progress, the dungeon scene's cell, camera
// and dash bonus, and the dungeon view's cover.
#pragma once

#include "battle/battle_site.h"

BattleSite DungeonBattleSite();
