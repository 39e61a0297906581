// The dungeon scene's one object. It owns the party record for the whole run of the game;
// the other scenes reach the party through it.
#pragma once

#include "data/player_data.h"

class CDungeonScene {
 public:
  int cellX = 12, cellY = 23;  // the party's cell
  PlayerData party;
  float pitch = 0.0f, yaw = 0.0f;  // the camera's angles in degrees
  int dashBonus = 0;               // from the accessories worn in the formation
};

extern CDungeonScene g_DungeonScene;

// Nonzero while something covers the dungeon view (the dungeon menu, the last battle's
// introduction): the 3D dungeon and the minimap are not drawn then.
extern int g_DungeonHidden;
