#include "platform/media_refusal.h"

#include <filesystem>
#include <fstream>

namespace qm {

FileRefusal OpenRefusal(const std::string& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  return std::filesystem::exists(status) ? FileRefusal::kUnreadable : FileRefusal::kMissing;
}

std::optional<FileRefusal> ReadMediaFile(const std::string& file, std::size_t most, std::string* bytes) {
  bytes->clear();
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return FileRefusal::kMissing;
  if (!std::filesystem::is_regular_file(status)) return FileRefusal::kUnreadable;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > most) return FileRefusal::kTooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return FileRefusal::kUnreadable;
  if (!error) bytes->reserve(static_cast<std::size_t>(size));
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    const auto got = static_cast<std::size_t>(in.gcount());
    if (bytes->size() + got > most) return FileRefusal::kTooLarge;  // it grew since it was looked at
    bytes->append(chunk, got);
  }
  if (in.bad()) return FileRefusal::kUnreadable;
  return std::nullopt;
}

void RefuseMedia(const char* gamePath, FileRefusal why) {
  if (gamePath && *gamePath) ReportRefusedFile(gamePath, why);
}

}  // namespace qm
