// Further qmdata commands, each added from a file of its own by a CommandRegistrar.
#pragma once

#include <vector>

namespace qmdata {

struct Command {
  const char* name;
  const char* usage;
  int (*run)(int argc, char** argv);  // the arguments after the command's name
};

std::vector<Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command c) { Commands().push_back(c); }
};

}  // namespace qmdata
