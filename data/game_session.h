// What a run of the game keeps and saves, owned by no scene: the party record (with its
// deepest floor) and whether the key guide is shown. The wiring holds the one session; the
// town, the dungeon, the battle, the saves and the tutorial take it or the part they use.
#pragma once

#include "data/player_data.h"

struct GameSession {
  PlayerData party;
  bool showHelp = false;  // H switches it in the town, the dungeon and the battle
};
