// A test seam of the file replacement: a hook called before each step, which may slow the
// step down or make it fail as the system would. Only the layer and its tests see it.
#pragma once

#include "platform/internal.h"

namespace qm {

// `step` is "sync", "rename", "sync folder" or "remove"; `gamePath` the file it acts on (for
// a rename, the file renamed). Returning 0 lets the step run; an errno value makes it fail
// with that error instead.
using ReplaceStepHook = int (*)(const char* step, const char* gamePath);
// Null for none.
void SetReplaceStepHook(ReplaceStepHook hook);

}  // namespace qm
