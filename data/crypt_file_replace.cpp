#include "data/crypt_file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "data/crypt_text_file.h"
#include "platform/path_map.h"

namespace {

bool SyncToDisk(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records) {
  const std::string target = qm::MapPath(path);
  const std::string temporary = target + "." + std::to_string(::getpid()) + ".tmp";
  bool ok = false;
  {
    CCryptTextFile file;
    file.Open(temporary.c_str(), true);
    if (file.is_open()) {
      for (const auto& record : records) file.WriteRecord(record);
      file.Flush();
      ok = file.good();
      file.Close();
      ok = ok && !file.fail();
    }
  }
  ok = ok && SyncToDisk(temporary, O_RDONLY) && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder's entry.
  SyncToDisk(FolderOf(target), O_RDONLY | O_DIRECTORY);
  return true;
}
