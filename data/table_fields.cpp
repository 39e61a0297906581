/*
 * Parses field text and drives the reading of a table file. LoadTable decrypts the file through
 * CCryptTextFile, hands each line that has enough fields to the caller, and skips or stops at
 * shorter lines as the table asks.
 */
#include "data/table_fields.h"

#include <cstdlib>
#include <limits>

#include "data/crypt_text_file.h"

namespace qm {

float ParseFloat(const std::string& text) {
  // strtod gives 0 when no number leads the text, as atof does.
  const double value = std::strtod(text.c_str(), nullptr);
  // Beyond the float range the value becomes an infinity rather than an undefined cast.
  if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
  if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::string WithFirstLineBreak(const std::string& text) {
  std::string out = text;
  const size_t at = out.find("\\n");
  // Only the first pair is replaced, so text with two backslash-n pairs keeps the second one as
  // written.
  if (at != std::string::npos) out.replace(at, 2, "\n");
  return out;
}

// The line end that closes a file reads back as one more line with a single empty field.
bool IsEmptyLine(const std::vector<std::string>& fields) { return fields.size() == 1 && fields[0].empty(); }

}  // namespace qm

void LoadTable(const char* path, size_t needed, ShortLine shortLine,
               const std::function<void(const TableFields&)>& onLine) {
  CCryptTextFile file;
  file.Load(path);
  // The refusal is reported before reading, so a refused file is named even though it gives no
  // lines.
  file.ReportRefusal();
  TableFields* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    if (fields->size() < needed) {
      // The empty last line goes unreported; any other short line is reported.
      if (!qm::IsEmptyLine(*fields)) file.ReportBadLine();
      // With kStop, reading ends at the first short line, the empty last one included.
      if (shortLine == ShortLine::kStop) break;
      continue;
    }
    onLine(*fields);
  }
  file.Close();
}
