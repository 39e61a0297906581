// What the game takes for a readable file: a plain file of no more bytes than any file of its
// kind can be. A folder, a device or a pipe in a file's place is never opened (a pipe that
// nobody writes blocks its reader for good), and a file larger than the bound is never read.
// Every reader of the game and of the settings program asks here: the encrypted text files,
// pictures, models and motions, sounds and music.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_refusal.h"

namespace qm {

// Why the file (a path in the file system) is not read: missing when nothing of that name
// exists, unreadable when it is not a plain file or does not open, too large when it holds
// more than `most` bytes; nothing when it can be read.
std::optional<FileRefusal> PlainFileRefusal(const std::string& file, std::size_t most);

// Reads the plain file whole into *bytes: nothing when it was read, otherwise why not, as
// PlainFileRefusal tells it (too large also when it grew past `most` while it was read; the
// bytes are then none).
std::optional<FileRefusal> ReadPlainFile(const std::string& file, std::size_t most, std::string* bytes);

}  // namespace qm
