// Conversions between the game's CP932 text and UTF-8, for the edges that need UTF-8.
#pragma once

#include "platform/internal.h"

#include <string>
#include <string_view>

namespace qm {

// False when `in` holds a character CP932 cannot represent (out is then undefined).
bool Utf8ToCp932(std::string_view in, std::string& out);
// False when `in` is not valid CP932 (out is then undefined).
bool Cp932ToUtf8(std::string_view in, std::string& out);

}  // namespace qm
