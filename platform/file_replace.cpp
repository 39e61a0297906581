/*
 * Replaces a game file by writing a sibling ".tmp" file, syncing it, renaming it over the target
 * and then syncing the folder, all on host paths given by MapPath. WriteReplacement first clears
 * any leftover temp file, then creates a new one exclusively without following links.
 * CommitReplacement runs the sync and the rename, and discards the temp file if either of them
 * fails. Each step goes through StepAllowed, so a hook set with SetReplaceStepHook can make that
 * step fail with a chosen errno. The other functions check what kind of object a path names, and
 * list the leftover temp files in a folder.
 */
#include "platform/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_replace_steps.h"
#include "platform/path_map.h"

namespace qm {
namespace {

constexpr char kSuffix[] = ".tmp";
// sizeof counts the terminating NUL, so subtracting 1 gives 4, the length of ".tmp".
constexpr size_t kSuffixLength = sizeof kSuffix - 1;

// One process-wide hook with no lock around it; null means every step runs.
ReplaceStepHook g_stepHook = nullptr;

// False, with errno set, when the hook makes the step fail.
bool StepAllowed(const char* step, const char* gamePath) {
  // The hook's nonzero return becomes errno, so callers report it as they would a real system
  // failure.
  if (!g_stepHook) return true;
  const int error = g_stepHook(step, gamePath);
  if (error == 0) return true;
  errno = error;
  return false;
}

// Opened without waiting: should a pipe have taken the file's place, the open ends at once.
bool SyncPath(const std::string& path, int flags) {
  // The result is true only when both fsync and close succeed; fsync is retried while a signal
  // interrupts it.
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return ::close(fd) == 0 && rc == 0;
}

bool WriteAll(int fd, const std::string& bytes) {
  // A short write continues from where it stopped and EINTR is retried; any other error returns
  // false at once.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so SyncFolderOf always has a folder
// to open.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// For example, "save.dat" becomes "save.dat.tmp".
std::string ReplacementPath(const char* gamePath) { return std::string(gamePath) + kSuffix; }

bool IsReplacementPath(const std::string& gamePath) {
  // The size must be strictly greater, so a name that is exactly ".tmp" is not treated as a
  // replacement.
  return gamePath.size() > kSuffixLength && gamePath.compare(gamePath.size() - kSuffixLength, kSuffixLength, kSuffix) == 0;
}

// Named as the game names a file it refuses, with the system's reason.
void ReportUnwritable(const char* gamePath, int error) {
  std::fprintf(stderr, "QuillmarchV2: %s: cannot be written: %s\n", gamePath, std::strerror(error));
}

// Only a folder at the path refuses the write; a missing path or any other kind of object is
// accepted.
bool CanBeReplaced(const char* gamePath) {
  if (!IsFolder(gamePath)) return true;
  ReportUnwritable(gamePath, EISDIR);
  return false;
}

bool WriteReplacement(const char* tempGamePath, const std::string& bytes) {
  const std::string path = MapPath(tempGamePath);
  struct stat st;
  // A leftover temp file must go first, because the O_EXCL open below would fail on it; lstat also
  // sees a link, which is then removed rather than followed.
  if (::lstat(path.c_str(), &st) == 0 && !DiscardReplacement(tempGamePath)) {
    ReportUnwritable(tempGamePath, errno);
    return false;
  }
  // O_EXCL with O_NOFOLLOW makes creation fail if anything appears at the path after the removal
  // above.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    ReportUnwritable(tempGamePath, errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes);
  // The descriptor is closed even after a failed write; a partly written temp file stays in place,
  // and this function does not remove it.
  return ::close(fd) == 0 && written;
}

bool SyncFile(const char* gamePath) {
  return StepAllowed("sync", gamePath) && SyncPath(MapPath(gamePath), O_RDONLY);
}

bool RenameFile(const char* fromGamePath, const char* toGamePath) {
  return StepAllowed("rename", fromGamePath) && ::rename(MapPath(fromGamePath).c_str(), MapPath(toGamePath).c_str()) == 0;
}

bool SyncFolderOf(const char* gamePath) {
  return StepAllowed("sync folder", gamePath) && SyncPath(FolderOf(MapPath(gamePath)), O_RDONLY | O_DIRECTORY);
}

bool CommitReplacement(const char* tempGamePath, const char* gamePath) {
  // The sync comes before the rename, so the new contents reach the disk before they take the
  // target's name.
  if (!SyncFile(tempGamePath) || !RenameFile(tempGamePath, gamePath)) {
    DiscardReplacement(tempGamePath);
    return false;
  }
  // The rename is durable once the folder is synced; the new file is in place either way.
  SyncFolderOf(gamePath);
  return true;
}

// A file that is already gone counts as removed; a folder of that name is removed with rmdir,
// which succeeds only if it is empty.
bool DiscardReplacement(const char* tempGamePath) {
  if (!StepAllowed("remove", tempGamePath)) return false;
  const std::string path = MapPath(tempGamePath);
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return errno == EISDIR && (::rmdir(path.c_str()) == 0 || errno == ENOENT);
}

// These checks use lstat, so a dangling link still counts as existing, and a link to a folder is
// neither a plain file nor a folder.
bool FileExists(const char* gamePath) {
  struct stat st;
  return ::lstat(MapPath(gamePath).c_str(), &st) == 0;
}

bool IsPlainFile(const char* gamePath) {
  struct stat st;
  return ::lstat(MapPath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const char* gamePath) {
  struct stat st;
  return ::lstat(MapPath(gamePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns game paths joined with a backslash, for example folder "save" and entry "a.dat.tmp" give
// "save\a.dat.tmp". The list comes in readdir order, and an unopenable folder gives an empty list.
std::vector<std::string> ReplacementsIn(const char* gameFolder) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(MapPath(gameFolder).c_str());
  if (!dir) return found;
  const std::string prefix = std::string(gameFolder) + "\\";
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (IsReplacementPath(name)) found.push_back(prefix + name);
  }
  ::closedir(dir);
  return found;
}

void SetReplaceStepHook(ReplaceStepHook hook) { g_stepHook = hook; }

}  // namespace qm
