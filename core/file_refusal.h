// The game names the files it refuses through the platform layer's reporter, which also
// names the pictures, models, sounds and music it refuses: one list of the files named in a
// run, forgotten as a game starts.
#pragma once

#include "platform/file_refusal.h"
