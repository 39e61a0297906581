// The contact sheet: every picture of the manifest, scaled into a labelled cell over a
// checkerboard (so transparency shows), for review by eye.
#pragma once

#include <filesystem>
#include <string>

namespace qmmedia {

// Reads the pictures from `bin`; returns an empty string or the problem.
std::string WriteContactSheet(const std::filesystem::path& content, const std::filesystem::path& bin,
                              const std::filesystem::path& out, const std::string& filter);

}  // namespace qmmedia
