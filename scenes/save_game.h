// Saving the party and the dungeon's progress to a slot, and loading them back.
#pragma once

struct GameSession;
struct PlayerData;
class CItemDb;
class CDungeon;

// Writes the slot's full save and then its summary from the context's party, dungeon and
// key-guide switch. False when the slot could not be written; it then keeps its old files.
bool SaveGame(const GameSession* session, const CDungeon* dungeon, int slot);

// Restores the slot into the party, the dungeon's progress and *showHelp. The whole save is
// read first; a missing, truncated or damaged one is refused (false) and nothing changes.
bool LoadSaveFile(int slot, PlayerData* party, CItemDb* itemDb, CDungeon* dungeon, bool* showHelp);
