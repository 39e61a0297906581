#include "platform/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/path_map.h"

namespace qm {
namespace {

ReplaceStepHook g_stepHook = nullptr;

void Step(const char* name) {
  if (g_stepHook) g_stepHook(name);
}

bool SyncPath(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return ::close(fd) == 0 && rc == 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string ReplacementPath(const char* gamePath) { return std::string(gamePath) + ".tmp"; }

bool CommitReplacement(const char* tempGamePath, const char* gamePath) {
  const std::string temp = MapPath(tempGamePath);
  const std::string target = MapPath(gamePath);
  if (!SyncPath(temp, O_RDONLY)) {
    ::unlink(temp.c_str());
    return false;
  }
  Step("synced");
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  Step("renamed");
  // The rename is durable once the folder is synced; the new file is in place either way.
  const bool folderSynced = SyncPath(FolderOf(target), O_RDONLY | O_DIRECTORY);
  Step("folder synced");
  return folderSynced;
}

void DiscardReplacement(const char* tempGamePath) { ::unlink(MapPath(tempGamePath).c_str()); }

void SetReplaceStepHook(ReplaceStepHook hook) { g_stepHook = hook; }

}  // namespace qm
