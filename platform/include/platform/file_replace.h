// Replacing a file whole: the new contents go to a temporary file beside it, which is
// synced to the disk and renamed over the old one, so that a crash or a failure leaves
// either the old file or the new one, never a part of either.
#pragma once

#include <string>

namespace qm {

// The game path of the temporary file that will replace `gamePath` (in the same folder).
std::string ReplacementPath(const char* gamePath);

// Syncs the finished temporary file, renames it over `gamePath` and syncs the folder.
// On failure the temporary file is removed, the old file is left as it was, and false is
// returned.
bool CommitReplacement(const char* tempGamePath, const char* gamePath);

// Removes a temporary file that will not be committed.
void DiscardReplacement(const char* tempGamePath);

// Called after each step of a commit ("synced", "renamed", "folder synced"), for tests
// that stop the process between the steps; null for none.
using ReplaceStepHook = void (*)(const char* step);
void SetReplaceStepHook(ReplaceStepHook hook);

}  // namespace qm
