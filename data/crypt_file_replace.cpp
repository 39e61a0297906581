#include "data/crypt_file_replace.h"

#include "data/crypt_text_file.h"
#include "platform/file_replace.h"

bool WriteCryptRecords(const std::string& path, const std::vector<std::vector<std::string>>& records) {
  CCryptTextFile file;
  file.Open(path.c_str(), true);
  if (!file.is_open()) return false;
  for (const auto& record : records) file.WriteRecord(record);
  file.Flush();
  const bool written = !file.fail() && !file.bad();
  file.Close();
  return written && !file.fail();
}

bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records) {
  const std::string temporary = qm::ReplacementPath(path);
  if (!WriteCryptRecords(temporary, records)) {
    qm::DiscardReplacement(temporary.c_str());
    return false;
  }
  return qm::CommitReplacement(temporary.c_str(), path);
}
