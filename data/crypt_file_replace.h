// Writing encrypted text files whole or not at all: the records go to a temporary file
// beside the file (never through a link or a file left in its place), which is synced and
// renamed over the old one; on any failure the old file stays as it was and the temporary
// file is removed.
#pragma once

#include <string>
#include <vector>

// Writes `records` encrypted as the new temporary file at game path `temporaryPath`
// (qm::WriteReplacement). True when all of it was written and the file closed cleanly.
bool WriteCryptReplacement(const std::string& temporaryPath, const std::vector<std::vector<std::string>>& records);

// `path` is a game path ('\' or '/'). True when the new file is in place.
bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records);
