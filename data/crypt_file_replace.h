// Writes an encrypted text file whole or not at all: the records go to a temporary file in
// the same folder, which is flushed to the disk and then renamed over the old file. On any
// failure the old file stays as it was and the temporary file is removed.
#pragma once

#include <string>
#include <vector>

// `path` is a game path ('\' or '/'). True when the new file is in place.
bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records);
