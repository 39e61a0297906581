// Reading the columns of a table line the way the game's loaders read them.
#pragma once

#include <string>
#include <vector>

namespace qm {

// atof: optional blanks and sign, digits with an optional fraction and exponent; 0 when
// nothing numeric leads the text.
float ParseFloat(const std::string& text);

// The text with its first backslash-'n' pair turned into a line break; later pairs stay.
std::string WithFirstLineBreak(const std::string& text);

}  // namespace qm
