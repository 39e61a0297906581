// The game session saved to a slot and loaded back: the party, the floors' progress and the
// key guide's switch. A slot's full save holds the party's records (data/save_party.h) and the
// progress's (data/save_progress.h), its summary the date and the highest level
// (data/save_summary.h); both are replaced as one (data/save_files.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

class CItemDb;
struct GameSession;

// The 34 records of the session's full save.
std::vector<std::vector<std::string>> SaveRecords(const GameSession& session);

// Writes the slot's full save and then its summary from the session. False when the slot
// could not be written; it then keeps its old files.
bool SaveGame(const GameSession& session, int slot);

// Restores the slot into the session, the items it names looked up in `itemDb`, and then
// calls `emptyLoaded`, which empties what was built from the progress the load replaced (the
// objects of the floor the dungeon holds). The whole save is read first; a missing, truncated
// or damaged one is refused (false) and nothing changes.
bool LoadGame(GameSession& session, int slot, const CItemDb& itemDb, const std::function<void()>& emptyLoaded);
