// Helpers of the launcher tests: an X server for the dialog's window, other programs run
// from a folder, and a program that stands in for the game.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qmtest {

// build*/dist, where the launchers and bin/ are built.
std::string DistDir();
// True when `name` is a program on PATH.
bool HaveProgram(const std::string& name);

// Xvfb on a display of its own while the object lives. Running() is false when Xvfb is
// missing or did not start.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  bool Running() const { return !display_.empty(); }
  // ":N"
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A program started in folder `workDir` with extra environment entries ("NAME=value"); it is
// killed if it still runs when the object goes.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv, const std::string& workDir,
               const std::vector<std::string>& extraEnvironment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool Started() const { return pid_ > 0; }
  // Waits up to `seconds` for the end; true with its exit code when it ended.
  bool Wait(double seconds, int* exitCode);

 private:
  pid_t pid_ = -1;
};

// Writes an executable stand-in for the game at `path`: when run, it writes its working
// directory, the number of its arguments and each argument, one a line, to started.txt in
// its working directory.
void WriteGameStandIn(const std::string& path);
// The file's contents once it exists, waiting up to `seconds`; empty when it never appeared.
std::string WaitForFile(const std::string& path, double seconds);

}  // namespace qmtest
