// Reading the lines and columns of a table file the way the game's loaders read them.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qm {

// atof: optional blanks and sign, digits with an optional fraction and exponent; 0 when
// nothing numeric leads the text.
float ParseFloat(const std::string& text);

// The text with its first backslash-'n' pair turned into a line break; later pairs stay.
std::string WithFirstLineBreak(const std::string& text);

// Whether a line's fields are those of an empty line, which every file has after its last
// line end: no line to refuse.
bool IsEmptyLine(const std::vector<std::string>& fields);

}  // namespace qm

using TableFields = std::vector<std::string>;

// What a line with fewer fields than a table needs does: nothing (the next line is read),
// or it ends the reading (the rest of the file is not read).
enum class ShortLine { kSkip, kStop };

// Hands every line of the encrypted file `path` that has at least `needed` fields to
// `onLine`, in file order; a shorter line is passed over or ends the file, as `shortLine`
// says. A missing file has no lines. A refused file, and the first short line that is not
// empty, are named on stderr.
void LoadTable(const char* path, size_t needed, ShortLine shortLine,
               const std::function<void(const TableFields&)>& onLine);
