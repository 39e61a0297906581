// A slot's summary, Data\Player\SaveInfo%d.csv, which the slot table shows: one line of the
// save's date and time and the party's highest level.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/file_refusal.h"

struct PlayerData;

// A slot's date, time and highest level: year, month, day, hour, minute, second, level.
// A slot is saved when its summary holds exactly these 7 values; empty when it is not.
using SaveSlotInfo = std::vector<int>;

// The summary record of the party, dated now.
std::vector<std::string> WriteSaveSummary(const PlayerData& party);

// The seven values of the summary at game path `path`, each kept within its range (a year of
// four digits, a date, a time of day, a level of 1 to kMaxLevel), or none when its first
// line does not hold exactly seven. `refusal` is what is wrong with the file: the reader's reason (a file
// that decrypts to no text still gives its values), unreadable without seven values; nothing
// when it is a whole summary.
SaveSlotInfo ReadSaveSummary(const std::string& path, std::optional<qm::FileRefusal>& refusal);
