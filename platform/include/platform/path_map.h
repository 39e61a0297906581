// Maps the game's paths ("Data\Battle\SE.csv") onto the file system.
#pragma once

#include <string>

namespace qm {

// Backslashes become slashes. Where a component of the path does not exist with the exact
// spelling, the first entry of its folder that matches it case-insensitively is taken. A
// component that matches nothing is kept as written, so a path to a new file maps as well.
std::string MapPath(const char* gamePath);

}  // namespace qm
