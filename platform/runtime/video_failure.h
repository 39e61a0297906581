// The one line on stderr when the game's window or its OpenGL context cannot be made (no
// display, a display that does not answer, no OpenGL 3.3): the program then ends with a
// failure status instead of running on without a window.
#pragma once

#include "platform/internal.h"

namespace qm {

// Writes "<program>: <what>: <SDL's reason>".
void ReportVideoFailure(const char* what);

}  // namespace qm
