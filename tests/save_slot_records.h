// An old and a new content for a save slot, as the tests of the slots' files write them: each
// full save and summary tells which save it came from.
#pragma once

#include <vector>

#include "data/party_file.h"

namespace qmtest {

inline const std::vector<RecordFields> kOldRecords = {{"old", "1"}, {"2"}};
inline const RecordFields kOldSummary = {"2024", "1", "2", "3", "4", "5", "6"};
inline const std::vector<RecordFields> kNewRecords = {{"new", "9", "9"}, {"8"}, {"7"}};
inline const RecordFields kNewSummary = {"2025", "6", "7", "8", "9", "10", "11"};

}  // namespace qmtest
