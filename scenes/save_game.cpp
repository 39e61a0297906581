#include "scenes/save_game.h"

#include <memory>

#include "data/floor_progress.h"
#include "data/game_session.h"
#include "data/party_rules.h"
#include "data/item_db.h"
#include "data/save_files.h"
#include "dungeon/dungeon.h"
#include "dungeon/progress_records.h"

bool SaveGame(const GameSession* session, int slot) {
  if (!session) return false;
  const PlayerData& party = session->party;
  std::vector<RecordFields> records = WriteSaveParty(party, session->showHelp);
  WriteProgressRecords(session->progress, records);
  return WriteSaveSlot(slot, records, WriteSaveSummary(party));
}

bool LoadSaveFile(int slot, PlayerData* party, FloorProgress* progress, CItemDb* itemDb, CDungeon* dungeon,
                  bool* showHelp) {
  if (!party || !progress || !itemDb || !dungeon) return false;
  std::vector<RecordFields> records;
  if (!ReadSaveRecords(slot, records)) return false;

  // The members, the gold, the skill keys, the deepest floor, the member marks and the key
  // guide are not reset: the records set them.
  PlayerData loaded = *party;
  ClearOwned(loaded);
  bool help = showHelp ? *showHelp : false;
  ApplySaveParty(records, *itemDb, loaded, help);
  auto loadedProgress = std::make_unique<FloorProgress>();
  ReadProgressRecords(records, *loadedProgress);

  *party = std::move(loaded);
  if (showHelp) *showHelp = help;
  *progress = std::move(*loadedProgress);
  dungeon->mapData.ClearObjects();
  return true;
}
