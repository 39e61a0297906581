/*
 * Chooses the refusal reported for a party or save file. A file that did not open is missing or
 * unreadable, depending on whether it exists. Records that opened are unreadable when every byte
 * is text, and otherwise count as written with another key.
 */
#include "data/refused_file.h"

#include "core/file_refusal.h"
#include "platform/file_replace.h"

namespace {

// Every byte from 0x20 up counts as text, including the high bytes of Shift-JIS.
bool IsTextByte(unsigned char c) { return c >= 0x20 || c == '\t' || c == '\r'; }

}  // namespace

void ReportUnopenedFile(const char* path) {
  qm::ReportRefusedFile(path, qm::FileExists(path) ? qm::FileRefusal::kUnreadable : qm::FileRefusal::kMissing);
}

void ReportRefusedRecords(const char* path, const std::vector<RecordFields>& records) {
  qm::ReportRefusedFile(path, HoldsText(records) ? qm::FileRefusal::kUnreadable : qm::FileRefusal::kWrongKey);
}

bool HoldsText(const std::vector<RecordFields>& records) {
  for (const RecordFields& record : records)
    for (const std::string& field : record)
      for (char c : field)
        if (!IsTextByte(static_cast<unsigned char>(c))) return false;
  return true;
}
