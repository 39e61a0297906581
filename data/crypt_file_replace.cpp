/*
 * Builds the encrypted bytes in memory, writes them to a temporary file, then commits that file
 * over the target.
 */
#include "data/crypt_file_replace.h"

#include "data/crypt_text_file.h"
#include "platform/file_replace.h"

bool WriteCryptReplacement(const std::string& temporaryPath, const std::vector<std::vector<std::string>>& records) {
  CCryptTextFile file;
  for (const auto& record : records) file.WriteRecord(record);
  return qm::WriteReplacement(temporaryPath.c_str(), file.TakeEncrypted());
}

bool ReplaceCryptFile(const char* path, const std::vector<std::vector<std::string>>& records) {
  const std::string temporary = qm::ReplacementPath(path);
  if (!WriteCryptReplacement(temporary, records)) {
    // The partly written temporary file is removed, and the target is left as it was.
    qm::DiscardReplacement(temporary.c_str());
    return false;
  }
  return qm::CommitReplacement(temporary.c_str(), path);
}
