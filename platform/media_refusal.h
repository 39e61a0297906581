// Naming a media file the layer refuses (a picture, a model or a motion, a sound effect, a
// music track) on stderr, under the path the game gave for it.
#pragma once

#include "platform/internal.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_refusal.h"

namespace qm {

// Why a file that could not be opened or read is refused: missing when nothing of that name
// (a path in the file system) exists, unreadable otherwise.
FileRefusal OpenRefusal(const std::string& file);

// Reads a plain file (a path in the file system) whole into *bytes, at most `most` bytes:
// nothing when it was read, otherwise why not. A file larger than `most` is not read.
std::optional<FileRefusal> ReadMediaFile(const std::string& file, std::size_t most, std::string* bytes);

// Names the file once a run; a null or empty game path names no file and is not reported.
void RefuseMedia(const char* gamePath, FileRefusal why);

}  // namespace qm
