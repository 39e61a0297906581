/*
 * Starts and reaps the helper processes of the launcher tests, and writes and watches the files
 * they leave. XvfbServer spawns Xvfb and reads its display number back through a pipe.
 * ChildProcess runs a program in a given folder with extra environment entries. Each class holds
 * one pid and reaps it in its destructor: Xvfb gets SIGTERM, and a child gets SIGKILL unless Wait
 * already reaped it. Wait and WaitForFile poll every 20 ms against a monotonic deadline.
 */
#include "tests/launcher_test_util.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>

#include "tests/test_util.h"

// POSIX leaves this declaration to the program; both spawns pass it on to their children.
extern char** environ;

namespace qmtest {
namespace {

// Monotonic seconds as one double, so deadlines ignore changes to the wall clock; tv_sec 5 with
// tv_nsec 250000000 gives 5.25.
double Now() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// At 20 ms per pause, a 10-second wait checks about 500 times.
void Pause() { ::usleep(20000); }

}  // namespace

// The parent of the bin folder, so a QM_BIN_DIR of build/dist/bin gives build/dist.
std::string DistDir() { return std::filesystem::path(QM_BIN_DIR).parent_path().string(); }

// The shell's command -v exits with 0 only when it finds the name; its output is thrown away.
bool HaveProgram(const std::string& name) { return RunCommand("command -v " + name + " >/dev/null 2>&1") == 0; }

XvfbServer::XvfbServer() {
  if (!HaveProgram("Xvfb")) return;
  // Xvfb writes its display number to the write end, whose descriptor number is passed to it with
  // -displayfd.
  int fds[2];
  if (::pipe(fds) != 0) return;
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "800x600x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the parent reads the pipe, so the child drops the read end.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // Xvfb's log on stderr goes to /dev/null.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const bool spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  // The parent closed its write end first, so the read below sees end-of-file if Xvfb exits
  // without writing, instead of blocking.
  if (!spawned) {
    pid_ = -1;
    ::close(fds[0]);
    return;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  // With no number, display_ stays empty and Running() is false, but pid_ stays set, so the
  // destructor still stops the process.
  if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workDir,
                           const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> args = argv;
  std::vector<char*> cargv;
  for (auto& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env = extraEnvironment;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  // posix_spawn does no PATH search, so argv[0] must be a path. On failure pid_ is -1, so
  // Started() is false and Wait returns false.
  if (::posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

bool ChildProcess::Wait(double seconds, int* exitCode) {
  if (pid_ <= 0) return false;
  const double end = Now() + seconds;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // Marks the child reaped, so the destructor skips the kill and a second Wait returns false.
      // A child ended by a signal reports -1.
      pid_ = -1;
      *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return true;
    }
    if (Now() > end) return false;
    Pause();
  }
}

void WriteGameStandIn(const std::string& path) {
  WriteBytes(path,
             "#!/bin/sh\n"
             "{ pwd; echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > started.txt.part\n"
             "mv started.txt.part started.txt\n");
  ::chmod(path.c_str(), 0755);
}

std::string WaitForFile(const std::string& path, double seconds) {
  const double end = Now() + seconds;
  while (!std::filesystem::exists(path)) {
    // On timeout, an empty string; otherwise the whole file.
    if (Now() > end) return {};
    Pause();
  }
  return ReadBytes(path);
}

}  // namespace qmtest
