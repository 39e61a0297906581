// What the town keeps to save the party: filled each time the town starts and handed to the
// save writer.
#pragma once

class CDungeonScene;
class CDungeon;

struct TownContext {
  int screenId = 0;
  CDungeonScene* dungeonScene = nullptr;
  CDungeon* dungeon = nullptr;
  bool* showHelp = nullptr;
  int* deepestFloor = nullptr;
};

extern TownContext g_TownContext;
