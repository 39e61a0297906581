// One line on stderr for each file the game refuses, so that a maintainer learns why a shop
// is empty or a floor has no walls: data files, and the pictures, models, motions, sounds
// and music the platform layer loads. Each file is named once a run, however often it is
// read.
#pragma once

namespace qm {

enum class FileRefusal {
  kMissing,     // no such file
  kTooLarge,    // larger than any file of its kind can be (bytes, pixels, nesting, parts)
  kUnreadable,  // its bytes cannot be read as what it should hold (or it cannot be opened)
  kWrongKey,    // it decrypts to something that is not text: written with another key
  kBadLine,     // a line breaks the file's rules; the rest of the file is read on
};

// Writes "QuillmarchV2: <path>: <reason>" (for kBadLine "bad line <line>") once per path.
// The path is written as the game names it. Safe to call from any thread.
void ReportRefusedFile(const char* path, FileRefusal why, int line = 0);

// Forgets which files were named, as a new run of the game starts (the tests start many).
void ForgetRefusedFiles();

}  // namespace qm
