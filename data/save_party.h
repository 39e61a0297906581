// The full save's records of the party: the members (0 to 2), what it owns (3 to 9), its
// gold (10) and formation (11), the deepest floor (32) and whether the key guide is shown
// (33). Records 12 to 31 are the floors' progress (data/save_progress.h).
#pragma once

#include <vector>

#include "data/party_file.h"

class CItemDb;

constexpr int kSaveRecords = 34;

// The save's records of the party and the key guide; records 12 to 31 are left empty for
// the floors' progress.
std::vector<RecordFields> WriteSaveParty(const PlayerData& party, bool showHelp);

// Whether the records read from a full save are a save as the writer leaves it: every
// record present and of its form, and the file's closing line break read back as one more
// empty record.
bool IsWholeSave(const std::vector<RecordFields>& records);

// Applies the party's records to `party`, which the caller has reset; `showHelp` gets
// record 33. The formation keeps distinct members 0..2, at most three; gold is kept within
// 0..99999, the deepest floor within 1..4 and each member within data/party_bounds.h; skill
// key A is always set.
void ApplySaveParty(const std::vector<RecordFields>& records, const CItemDb& itemDb, PlayerData& party,
                    bool& showHelp);
