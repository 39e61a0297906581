#include "platform/file_refusal.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace qm {
namespace {

std::mutex g_mutex;
std::set<std::string>& Named() {
  static std::set<std::string> named;
  return named;
}

const char* ReasonText(FileRefusal why) {
  switch (why) {
    case FileRefusal::kMissing: return "missing";
    case FileRefusal::kTooLarge: return "too large";
    case FileRefusal::kUnreadable: return "unreadable";
    case FileRefusal::kWrongKey: return "wrong key";
    case FileRefusal::kBadLine: return "bad line";
  }
  return "refused";
}

}  // namespace

void ReportRefusedFile(const char* path, FileRefusal why, int line) {
  const std::string name = path != nullptr ? path : "";
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!Named().insert(name).second) return;
  // The path is CP932 like every game text; a terminal in UTF-8 shows its ASCII part,
  // which is the whole of every shipped path.
  if (why == FileRefusal::kBadLine) {
    std::fprintf(stderr, "QuillmarchV2: %s: %s %d\n", name.c_str(), ReasonText(why), line);
  } else {
    std::fprintf(stderr, "QuillmarchV2: %s: %s\n", name.c_str(), ReasonText(why));
  }
}

void ForgetRefusedFiles() {
  std::lock_guard<std::mutex> lock(g_mutex);
  Named().clear();
}

}  // namespace qm
