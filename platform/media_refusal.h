// Naming a media file the layer refuses (a picture, a model or a motion, a sound effect, a
// music track) on stderr, under the path the game gave for it.
#pragma once

#include "platform/internal.h"

#include <string>

#include "platform/file_refusal.h"

namespace qm {

// Why a file that could not be opened or read is refused: missing when nothing of that name
// (a path in the file system) exists, unreadable otherwise.
FileRefusal OpenRefusal(const std::string& file);

// Names the file once a run; a null or empty game path names no file and is not reported.
void RefuseMedia(const char* gamePath, FileRefusal why);

}  // namespace qm
