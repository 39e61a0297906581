// The save slots 0 to 4: the summary Data\Player\SaveInfo%d.csv and the full save
// Data\Player\Save%d.csv, whose 34 records hold the party (records 0 to 11 and 32), the
// dungeon's progress (12 to 31) and whether the key guide is shown (33).
#pragma once

#include <vector>

#include "data/party_file.h"

class CItemDb;

// A slot's date, time and highest level: year, month, day, hour, minute, second, level.
// A slot is saved when its summary holds exactly these 7 values; empty when it is not.
using SaveSlotInfo = std::vector<int>;

constexpr int kSaveSlots = 5;
constexpr int kSaveRecords = 34;
constexpr int kFirstProgressRecord = 12;

// Replaces the vector's contents by the five summaries, slot 0 first. Each slot's replace that
// a crash cut short is finished or undone first (data/save_pair.h), so that every slot is its
// old pair or its new one, and the other temporary files left in the save folder go.
void ReadSaveSlotInfos(std::vector<SaveSlotInfo>* out);

// The save's records of the party and the key guide; records 12 to 31 are left empty for
// the dungeon's progress.
std::vector<RecordFields> WriteSaveParty(const PlayerData& party, bool showHelp);
// The summary record of the party, dated now.
RecordFields WriteSaveSummary(const PlayerData& party);

// Replaces both files of the slot as one (data/save_pair.h). False when the slot keeps its
// old pair; true when the new one stands.
bool WriteSaveSlot(int slot, const std::vector<RecordFields>& records, const RecordFields& summary);

// Reads the slot's full save. False when it is missing or not a whole, well-formed save
// (truncated, damaged, or written with another key).
bool ReadSaveRecords(int slot, std::vector<RecordFields>& records);

// Applies the party's records to `party`, which the caller has reset; `showHelp` gets
// record 33. The formation keeps distinct members 0..2, at most three; gold is kept within
// 0..99999, the deepest floor within 1..4 and each member within data/party_bounds.h; skill
// key A is always set.
void ApplySaveParty(const std::vector<RecordFields>& records, const CItemDb& itemDb, PlayerData& party,
                    bool& showHelp);
