// Reading the tutorial's script. It needs no kit, so it also runs where no screen is open.
#pragma once

#include <string>
#include <vector>

// One record per kept line of the file, its comma-separated fields in order.
using TutorialScript = std::vector<std::vector<std::string>>;

// Empties `script` and reads the file into it. A line without fields or with an empty
// first field is dropped; a first field that begins with '@' or ':' (a command or a
// label) has its letters a to z upper-cased, so commands and labels may be written in any
// case; every other byte and field keeps its case. A missing file gives no records.
void ReadTutorialScript(const char* path, TutorialScript& script);

// The letters a to z of `text` upper-cased; other bytes (Shift-JIS among them) unchanged.
std::string UpperAscii(std::string text);
