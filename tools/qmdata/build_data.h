// qmdata's commands: building the encrypted Data tree, and the single-file helpers.
#pragma once

#include <string>
#include <vector>

#include "tools/qmdata/source_tree.h"

namespace qmdata {

// Checks every source below `srcRoot` and, when no rule is broken, writes each one
// encrypted to the same relative path below `outRoot`. Returns the problems found.
std::vector<Problem> BuildData(const std::string& srcRoot, const std::string& outRoot);

// Writes the CP932 lines to `outPath` as the game's writer does (one record per line).
bool WriteEncrypted(const std::string& outPath, const std::vector<std::string>& lines);

// The decrypted text of an encrypted file, its lines joined with '\n' as stored.
bool ReadDecrypted(const std::string& path, std::string& text);

std::string FormatProblem(const Problem& p);

}  // namespace qmdata
