#include "launcher/common/start_program.h"

#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace qm::launcher {

bool StartProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawn reports a program that cannot be run (missing, not executable) as an error.
  return ::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

}  // namespace qm::launcher
