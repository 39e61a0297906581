#include "data/save_game.h"

#include <memory>

#include "data/game_session.h"
#include "data/party_rules.h"
#include "data/save_files.h"
#include "data/save_party.h"
#include "data/save_progress.h"
#include "data/save_summary.h"

std::vector<RecordFields> SaveRecords(const GameSession& session) {
  std::vector<RecordFields> records = WriteSaveParty(session.party, session.showHelp);
  WriteProgressRecords(session.progress, records);
  return records;
}

bool SaveGame(const GameSession& session, int slot) {
  return WriteSaveSlot(slot, SaveRecords(session), WriteSaveSummary(session.party));
}

bool LoadGame(GameSession& session, int slot, const CItemDb& itemDb, const std::function<void()>& emptyLoaded) {
  std::vector<RecordFields> records;
  if (!ReadSaveRecords(slot, records)) return false;

  // The members, the gold, the skill keys, the deepest floor, the member marks and the key
  // guide are not reset: the records set them.
  PlayerData party = session.party;
  ClearOwned(party);
  bool showHelp = session.showHelp;
  ApplySaveParty(records, itemDb, party, showHelp);
  auto progress = std::make_unique<FloorProgress>();
  ReadProgressRecords(records, *progress);

  session.party = std::move(party);
  session.showHelp = showHelp;
  session.progress = std::move(*progress);
  if (emptyLoaded) emptyLoaded();
  return true;
}
