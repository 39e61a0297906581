// The save slots 0 to 4, each two files: the full save Data\Player\Save%d.csv, whose records
// hold the party and the floors' progress (data/save_party.h, data/save_progress.h), and its
// summary Data\Player\SaveInfo%d.csv (data/save_summary.h), replaced as one pair
// (data/save_pair.h).
#pragma once

#include <vector>

#include "data/party_file.h"
#include "data/save_summary.h"

constexpr int kSaveSlots = 5;

// Replaces the vector's contents by the five summaries, slot 0 first. Each slot's replace that
// a crash cut short is finished or undone first (data/save_pair.h), so that every slot is its
// old pair or its new one, and the other temporary files left in the save folder go. It holds
// the save folder's lock (platform/folder_lock.h) while it reads, as a save does while it
// writes, so that two games on one folder take turns. When another game keeps the lock past
// the lock's wait, the summaries are read as they stand, and nothing is finished or removed.
void ReadSaveSlotInfos(std::vector<SaveSlotInfo>* out);

// Replaces both files of the slot as one (data/save_pair.h), holding the save folder's lock.
// False when the slot keeps its old pair; true when the new one stands. Refused, with a line
// on stderr saying why, while another game keeps the folder's lock past the lock's wait, and
// while the slot's last summary still waits to follow its full save.
bool WriteSaveSlot(int slot, const std::vector<RecordFields>& records, const RecordFields& summary);

// Whether the slot's full save is there, whole or not, so that a save into the slot would
// overwrite it; its summary may be missing or unreadable.
bool SlotHoldsSave(int slot);

// Reads the slot's full save. False when it is missing or not a whole, well-formed save
// (truncated, damaged, or written with another key).
bool ReadSaveRecords(int slot, std::vector<RecordFields>& records);
