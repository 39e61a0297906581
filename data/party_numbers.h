// How the party's files write a member's growth factors and experience ratio: four decimals.
#pragma once

#include <string>

// The factor as the files' "%.4f" field holds it.
std::string FormatFactor(float value);
// A factor as its field gives it back once written and read again.
float AsSavedFloat(float value);
