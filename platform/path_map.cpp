/*
 * Turns a game path into a POSIX one: backslashes become slashes. When that path does not exist as
 * written, it is rebuilt one component at a time, and each component that does not exist is
 * replaced by an entry of its folder with the same name up to case.
 */
#include "platform/path_map.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace qm {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder `dir` spelled like `name` up to case, or `name` itself.
std::string MatchEntry(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string MapPath(const char* gamePath) {
  std::string path = gamePath ? gamePath : "";
  for (char& c : path)
    if (c == '\\') c = '/';
  // Example: "Data\\Map.TXT" becomes "Data/Map.TXT". If that is missing, "Data" is kept when it
  // exists, and "Map.TXT" becomes "map.txt" when the Data folder holds that entry.
  if (path.empty() || Exists(path)) return path;

  std::string out;
  size_t pos = 0;
  if (path[0] == '/') {
    out = "/";
    pos = 1;
  }
  // The <= lets the text after the last slash be handled too. Empty parts from doubled or trailing
  // slashes add nothing but their slash.
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(pos, slash - pos);
    if (!part.empty()) {
      std::string dir = out;
      // The trailing slash is dropped for opendir, except for the root "/". An empty dir makes
      // MatchEntry read ".".
      if (!dir.empty() && dir.back() == '/' && dir.size() > 1) dir.pop_back();
      std::string candidate = out + part;
      // "." and ".." are kept as they are, and a part with no case-insensitive match also stays
      // unchanged.
      if (part != "." && part != ".." && !Exists(candidate)) candidate = out + MatchEntry(dir, part);
      out = candidate;
    }
    if (slash < path.size()) out += '/';
    pos = slash + 1;
  }
  return out;
}

}  // namespace qm
