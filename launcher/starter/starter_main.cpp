// The start stub: starts the game in the folder bin below the current directory and ends at
// once. Its exit code is 1 when the game started and 0 when it could not be started.
#include "launcher/common/start_program.h"

int main() { return qm::launcher::StartProgram({"bin/QuillmarchV2", "kick"}) ? 1 : 0; }
