// Starts another program as the launchers do: from an argument list (no shell is involved),
// with this process's environment and working directory, without waiting for it.
#pragma once

#include <string>
#include <vector>

namespace qm::launcher {

// arguments[0] is the program's path, relative to the working directory unless absolute; the
// rest are its arguments. True when the program started.
bool StartProgram(const std::vector<std::string>& arguments);

}  // namespace qm::launcher
