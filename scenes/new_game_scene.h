// The new-game scene: so far the loading of the new party.
#pragma once

class CDungeon;
class CItemDb;
struct PlayerData;

class CNewGameScene {
 public:
  // Resets the party record and the dungeon's objects and progress, then reads
  // Data\Player\NewPlayer.csv into the party.
  void LoadNewPlayer();

  PlayerData* party = nullptr;
  CItemDb* itemDb = nullptr;
  CDungeon* dungeon = nullptr;
};
