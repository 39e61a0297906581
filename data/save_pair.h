// A save slot's two files, the full save and its summary, replaced as one. Both new files
// are written whole and synced as temporary files beside the old ones before either is
// renamed; the full save is renamed first. So a summary's temporary file without the full
// save's, when it is a whole summary, marks a replace cut between the renames: the new full
// save is in place and the summary still has to follow it. Anything else left over is a
// replace that never reached its first rename, or no replace at all, and goes.
#pragma once

#include <string>
#include <vector>

#include "data/party_file.h"

struct SlotPair {
  std::string save;  // game paths
  std::string info;
};

// False when the slot still holds its old pair (nothing was renamed); true once the new full
// save is in place. Its summary is then in place too, or, when that rename failed, waits in
// its temporary file for FinishSlotReplace. A folder at either file's name refuses the save
// before anything is written (a rename cannot put a file over it), and the folder stays. What
// refuses it, and a rename that fails, is named on stderr.
bool ReplaceSlotPair(const SlotPair& slot, const std::vector<RecordFields>& records, const RecordFields& summary);

// Finishes a replace that was cut short: the new summary follows a new full save into place
// (roll forward), and the temporary files of a replace that renamed nothing are removed (roll
// back). A summary's temporary file alone that is not a whole summary (damaged, another key,
// not seven values, a link or a folder) is named on stderr and removed; the old pair stands.
// Returns the game path of the summary that belongs with the slot's full save: the
// summary's own, or its temporary file's when that could not be renamed, with the rename's
// errno value in `*renameError` when one is given.
std::string FinishSlotReplace(const SlotPair& slot, int* renameError = nullptr);
