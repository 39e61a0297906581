// Integers read from text the way the C library's atoi reads them.
#pragma once

#include <string>

namespace qm {

// Optional blanks and sign, then the digits up to the first other character; no digits
// read as 0. Values beyond the int range are cut to it.
int ParseInt(const std::string& text);

}  // namespace qm
