// Runs a helper program (abc2midi, fluidsynth, lame) with an argument list, no shell.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qmmedia {

// Its output goes to `log`; throws Failure with the log's tail when it fails.
void RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& log);

}  // namespace qmmedia
