#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/path_map.h"
#include "platform/win32/win32.h"

namespace {

// chdir to a path longer than the system takes at once: piece by piece, each piece ending at
// a folder boundary. Back where it was when a piece fails.
bool ChangeDirectoryInSteps(const std::string& path) {
  const int back = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = true;
  std::size_t at = 0;
  if (!path.empty() && path[0] == '/') {
    ok = ::chdir("/") == 0;
    at = 1;
  }
  while (ok && at < path.size()) {
    std::size_t end = path.size();
    if (end - at >= PATH_MAX) {
      end = path.rfind('/', at + PATH_MAX - 1);
      if (end == std::string::npos || end <= at) {
        ok = false;  // one name longer than the system allows
        break;
      }
    }
    const std::string piece = path.substr(at, end - at);
    ok = piece.empty() || ::chdir(piece.c_str()) == 0;
    at = end + 1;
  }
  if (!ok && back >= 0 && ::fchdir(back) != 0) ok = false;
  if (back >= 0) ::close(back);
  return ok;
}

}  // namespace

// As on Windows: the length written without the terminator, or, when the buffer is too
// small, the size it needs with the terminator (the buffer is then left alone); 0 on failure.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char* path = ::getcwd(nullptr, 0);  // any length
  if (!path) return 0;
  const DWORD length = static_cast<DWORD>(std::strlen(path));
  DWORD result = length + 1;
  if (buffer && size > length) {
    std::memcpy(buffer, path, length + 1);
    result = length;
  }
  std::free(path);
  return result;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path) return FALSE;
  const std::string mapped = qm::MapPath(path);
  if (::chdir(mapped.c_str()) == 0) return TRUE;
  if (errno != ENAMETOOLONG) return FALSE;
  return ChangeDirectoryInSteps(mapped) ? TRUE : FALSE;
}
