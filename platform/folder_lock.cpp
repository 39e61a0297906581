#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/path_map.h"

namespace qm {
namespace {

// How long another's lock is waited for, and the pause between two tries. The wait is on the
// system's clock, not the game's: the holder is another process, whose save takes real time
// however the game counts its own (the virtual clock would make the wait none at all, and
// the game's clock does not move while it waits).
constexpr std::int64_t kWaitNs = 1'000'000'000;
constexpr long kPauseNs = 5'000'000;

std::int64_t MonotonicNs() {
  timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// 0 once the lock is taken, else the error of the last try: EWOULDBLOCK while another still
// held it when the wait ran out.
int LockWithin(int fd, std::int64_t waitNs) {
  const std::int64_t deadline = MonotonicNs() + waitNs;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || MonotonicNs() >= deadline) return error;
    const timespec pause = {0, kPauseNs};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace

FolderLock::FolderLock(const char* gameFolder) {
  const int fd = ::open(MapPath(gameFolder).c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  const int error = LockWithin(fd, kWaitNs);
  if (error == 0) {
    fd_ = fd;
    return;
  }
  heldByAnother_ = error == EWOULDBLOCK;
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace qm
