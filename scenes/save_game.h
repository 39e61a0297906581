// Saving the party and the floors' progress to a slot, and loading them back.
#pragma once

struct FloorProgress;
struct GameSession;
struct PlayerData;
class CItemDb;
class CDungeon;

// Writes the slot's full save and then its summary from the session's party, progress and
// key-guide switch. False when the slot could not be written; it then keeps its old files.
bool SaveGame(const GameSession* session, int slot);

// Restores the slot into the party, the progress and *showHelp, and empties the dungeon's
// objects. The whole save is read first; a missing, truncated or damaged one is refused
// (false) and nothing changes.
bool LoadSaveFile(int slot, PlayerData* party, FloorProgress* progress, CItemDb* itemDb, CDungeon* dungeon,
                  bool* showHelp);
