// Naming a media file the layer refuses (a picture, a model or a motion, a sound effect, a
// music track) on stderr, under the path the game gave for it. Which files can be read at all
// is told by platform/plain_file.h.
#pragma once

#include "platform/internal.h"

#include "platform/file_refusal.h"
#include "platform/plain_file.h"

namespace qm {

// Names the file once a run; a null or empty game path names no file and is not reported.
void RefuseMedia(const char* gamePath, FileRefusal why);

}  // namespace qm
