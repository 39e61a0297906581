/*
 * Prints one line naming the program, the failed step and SDL's last error, with a placeholder
 * when SDL gives no error.
 */
#include "platform/runtime/video_failure.h"

#include <SDL.h>
#include <errno.h>

#include <cstdio>

namespace qm {

void ReportVideoFailure(const char* what) {
  const char* reason = SDL_GetError();
  std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, what,
               reason && *reason ? reason : "no reason given");
}

}  // namespace qm
