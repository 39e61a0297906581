// What the town keeps to save the party.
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
