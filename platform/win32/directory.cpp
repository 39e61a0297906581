#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/path_map.h"
#include "platform/win32/win32.h"

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char path[4096];
  if (!getcwd(path, sizeof path)) return 0;
  DWORD length = static_cast<DWORD>(std::strlen(path));
  if (!buffer || size <= length) return length + 1;
  std::memcpy(buffer, path, length + 1);
  return length;
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path) return FALSE;
  std::string mapped = qm::MapPath(path);
  return chdir(mapped.c_str()) == 0 ? TRUE : FALSE;
}
