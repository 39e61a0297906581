/*
 * Runs an external program to completion with its output captured in a log file. Throws Failure
 * when the program can't start or doesn't exit with status 0, and the failure message carries the
 * end of that log.
 */
#include "tools/qmmedia/run_program.h"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tools/qmmedia/generator.h"

extern char** environ;

namespace qmmedia {

void RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads nothing on stdin and writes stdout and stderr into the log, which is truncated
  // on each run.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid;
  // posix_spawnp looks the program up on PATH and passes this process's environment.
  const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) throw Failure("cannot start " + argv[0] + " (is its package installed?)");
  int status = 0;
  // Retries the wait when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A nonzero exit and death by a signal both count as failure.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  std::string tail = text.str();
  // Only the last 600 characters of the log go into the message.
  if (tail.size() > 600) tail = tail.substr(tail.size() - 600);
  throw Failure(argv[0] + " failed: " + tail);
}

}  // namespace qmmedia
