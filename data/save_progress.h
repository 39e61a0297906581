// The full save's records 12 to 31: the progress on floors 1 to 4, per kind and floor one
// record, each entry a fixed group of fields.
#pragma once

#include <string>
#include <vector>

#include "data/floor_progress.h"

constexpr int kFirstProgressRecord = 12;
constexpr int kProgressRecords = 5 * kDungeonFloors;

// Fills records 12 to 31 of `records` (which holds at least 32) from the progress maps.
void WriteProgressRecords(const FloorProgress& progress, std::vector<std::vector<std::string>>& records);
// Adds the entries of records 12 to 31 to the progress maps of floors 1 to 4; an entry
// already there stays, an incomplete last group is ignored.
void ReadProgressRecords(const std::vector<std::vector<std::string>>& records, FloorProgress& progress);
