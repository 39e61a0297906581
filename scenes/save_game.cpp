/*
 * Saving turns the party, its key-guide switch and the dungeon's progress for each map into one
 * record list, which is written to a slot together with a summary. Loading reads such a list back
 * and builds the new party and progress in separate objects. Only then does it write them into the
 * caller's party, switch and dungeon.
 */
#include "scenes/save_game.h"

#include <memory>

#include "data/party_rules.h"
#include "data/game_session.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "dungeon/dungeon.h"
#include "dungeon/progress_records.h"

bool SaveGame(const GameSession* session, const CDungeon* dungeon, int slot) {
  if (!session || !dungeon) return false;
  const PlayerData& party = session->party;
  std::vector<RecordFields> records = WriteSaveParty(party, session->showHelp);
  WriteProgressRecords(dungeon->mapData, records);
  return WriteSaveSlot(slot, records, WriteSaveSummary(party));
}

bool LoadSaveFile(int slot, PlayerData* party, CItemDb* itemDb, CDungeon* dungeon, bool* showHelp) {
  if (!party || !itemDb || !dungeon) return false;
  std::vector<RecordFields> records;
  // A slot that cannot be read returns here, before the party, the dungeon or *showHelp is
  // touched.
  if (!ReadSaveRecords(slot, records)) return false;

  // The members, the gold, the skill keys, the deepest floor, the member marks and the key
  // guide are not reset: the records set them.
  PlayerData loaded = *party;
  ClearOwned(loaded);
  // showHelp may be null; the records are then applied against false and the result is dropped.
  bool help = showHelp ? *showHelp : false;
  ApplySaveParty(records, *itemDb, loaded, help);
  auto progress = std::make_unique<CMapData>();
  ReadProgressRecords(records, *progress);

  *party = std::move(loaded);
  if (showHelp) *showHelp = help;
  CMapData& map = dungeon->mapData;
  map.ClearObjects();
  for (int i = 0; i < kProgressMaps; ++i) {
    map.warpProgress[i] = std::move(progress->warpProgress[i]);
    map.spotProgress[i] = std::move(progress->spotProgress[i]);
    map.stairsProgress[i] = std::move(progress->stairsProgress[i]);
    map.treasureProgress[i] = std::move(progress->treasureProgress[i]);
    map.doorProgress[i] = std::move(progress->doorProgress[i]);
  }
  return true;
}
