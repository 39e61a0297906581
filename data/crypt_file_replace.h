// Writing encrypted text files: a file of records, and a file replaced whole or not at all
// (the records go to a temporary file beside it, which is synced and renamed over the old
// one; on any failure the old file stays as it was and the temporary file is removed).
#pragma once

#include <string>
#include <vector>

// Writes `records` encrypted into the file at game path `path`. True when all of it was
// written and the file closed cleanly.
bool WriteCryptRecords(const std::string& path, const std::vector<std::vector<std::string>>& records);

// `path` is a game path ('\' or '/'). True when the new file is in place.
bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records);
