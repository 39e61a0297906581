#include "tools/qmdata/commands.h"

namespace qmdata {

// A function-local static, so each registrar's static initialiser finds the list built, whatever
// order the files initialise in.
std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace qmdata
