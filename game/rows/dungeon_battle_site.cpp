/*
 * Builds a BattleSite from pointers into the long-lived dungeon globals, so the battle reads and
 * writes the live floor, cell, camera, dash bonus and view cover. spotProgress is taken from the
 * dungeon's map data.
 */
#include "game/rows/dungeon_battle_site.h"

#include "game/global_objects.h"

BattleSite DungeonBattleSite() {
  BattleSite site;
  site.floor = &g_Dungeon.requestedFloor;
  site.cellX = &g_DungeonScene.cellX;
  site.cellY = &g_DungeonScene.cellY;
  site.cameraPitch = &g_DungeonScene.pitch;
  site.cameraYaw = &g_DungeonScene.yaw;
  site.viewHidden = &g_DungeonHidden;
  site.dashBonus = &g_DungeonScene.dashBonus;
  site.spotProgress = g_Dungeon.mapData.spotProgress;
  return site;
}
