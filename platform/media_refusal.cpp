#include "platform/media_refusal.h"

#include <filesystem>

namespace qm {

FileRefusal OpenRefusal(const std::string& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return std::filesystem::exists(status) ? FileRefusal::kUnreadable : FileRefusal::kMissing;
}

void RefuseMedia(const char* gamePath, FileRefusal why) {
  if (gamePath && *gamePath) ReportRefusedFile(gamePath, why);
}

}  // namespace qm
