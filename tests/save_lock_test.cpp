// The save folder's lock held by another game: a save waits for it only a bounded time, then
// is refused and says so, and the slot list is read as it stands, with nothing repaired.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/save_files.h"
#include "tests/save_slot_records.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

// The folder's files and their bytes.
std::map<std::string, std::string> FilesIn(const char* folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename().string()] = qmtest::ReadBytes(entry.path().string());
  return files;
}

double NowSeconds() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What a run of `body` in a child process gave: its exit status, or -1 when it was still
// running after `boundSeconds` (it is then killed), and what it wrote on stderr.
struct ChildRun {
  int status = -1;
  std::string stderrText;
};

ChildRun RunWithin(double boundSeconds, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open("child-stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(99);
    ::_exit(body());
  }
  ChildRun run;
  if (child < 0) return run;
  const double deadline = NowSeconds() + boundSeconds;
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && NowSeconds() < deadline) ::usleep(10000);
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  } else if (done == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  run.stderrText = qmtest::ReadBytes("child-stderr.txt");
  return run;
}

// Another game's hold on the save folder: a second open description of it, locked.
class HeldFolder {
 public:
  HeldFolder() : fd_(::open("Data/Player", O_RDONLY | O_DIRECTORY)) {}
  ~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Lock() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

TEST(SaveLock, AFolderHeldByAnotherGameRefusesTheSaveAndIsReadAsItStands) {
  qmtest::ScopedWorkDir dir;
  fs::create_directories("Data/Player");
  ASSERT_TRUE(WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary));
  const std::string newSave = qmtest::ReadBytes("Data/Player/Save0.csv");
  const std::string newInfo = qmtest::ReadBytes("Data/Player/SaveInfo0.csv");
  ASSERT_TRUE(WriteSaveSlot(0, qmtest::kOldRecords, qmtest::kOldSummary));
  // What the list's repairs would act on: a replace cut between the renames (the new full save
  // in place, its summary still in its temporary file) and a stray temporary file.
  qmtest::WriteBytes("Data/Player/Save0.csv", newSave);
  qmtest::WriteBytes("Data/Player/SaveInfo0.csv.tmp", newInfo);
  qmtest::WriteBytes("Data/Player/Save9.csv.tmp", "x");
  const auto standing = FilesIn("Data/Player");

  {
    HeldFolder other;
    ASSERT_TRUE(other.Lock());
    const ChildRun save = RunWithin(5, [] { return WriteSaveSlot(0, qmtest::kNewRecords, qmtest::kNewSummary) ? 1 : 0; });
    EXPECT_EQ(save.status, 0) << "the save was not refused within 5 s (-1: still waiting)";
    EXPECT_EQ(save.stderrText, "QuillmarchV2: Data\\Player: held by another game\n");
    EXPECT_EQ(FilesIn("Data/Player"), standing) << "after the refused save";

    const ChildRun list = RunWithin(5, [] {
      std::vector<SaveSlotInfo> infos;
      ReadSaveSlotInfos(&infos);
      return infos.size() == 5 && infos[0][0] == 2024 && infos[1].empty() ? 0 : 1;
    });
    EXPECT_EQ(list.status, 0) << "the slot list was not the summaries as they stand within 5 s (-1: still waiting)";
    EXPECT_EQ(list.stderrText, "");
    EXPECT_EQ(FilesIn("Data/Player"), standing) << "after the slot list was read";
  }

  // Once the other game lets go, the list's repairs are made again.
  std::vector<SaveSlotInfo> infos;
  ReadSaveSlotInfos(&infos);
  ASSERT_EQ(infos.size(), 5u);
  EXPECT_EQ(infos[0][0], 2025);
  EXPECT_EQ(FilesIn("Data/Player"), (std::map<std::string, std::string>{{"Save0.csv", newSave}, {"SaveInfo0.csv", newInfo}}));
}

}  // namespace
