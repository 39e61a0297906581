// The save folder's lock: taken when free, given up within its bound while another holds it,
// and neither when the folder cannot be locked at all (the caller then goes on alone).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>

#include "platform/folder_lock.h"
#include "tests/scratch_dir.h"

namespace {

double NowSeconds() {
  timespec t;
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(FolderLock, IsHeldHeldByAnotherOrNeither) {
  qmtest::ScopedWorkDir dir;
  std::filesystem::create_directories("Data/Player");
  const int other = ::open("Data/Player", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(other, 0);
  struct Case {
    const char* what;
    const char* folder;
    bool otherHolds;
    bool held, heldByAnother;
  };
  const Case cases[] = {
      {"a free folder", "Data\\Player", false, true, false},
      {"a folder another holds", "Data\\Player", true, false, true},
      {"a missing folder", "Data\\Nowhere", false, false, false},
      {"a plain file", "Data\\Player\\Save0.csv", false, false, false},
  };
  ::close(::open("Data/Player/Save0.csv", O_WRONLY | O_CREAT, 0600));
  for (const Case& c : cases) {
    ASSERT_EQ(::flock(other, c.otherHolds ? LOCK_EX | LOCK_NB : LOCK_UN), 0) << c.what;
    const double start = NowSeconds();
    const qm::FolderLock lock(c.folder);
    const double waited = NowSeconds() - start;
    EXPECT_EQ(lock.Held(), c.held) << c.what;
    EXPECT_EQ(lock.HeldByAnother(), c.heldByAnother) << c.what;
    if (c.otherHolds) {
      EXPECT_GE(waited, 0.5) << c.what << ": gave up without waiting";
      EXPECT_LE(waited, 3.0) << c.what;
    }
  }
  ::close(other);
}

}  // namespace
