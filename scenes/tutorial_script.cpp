/*
 * Reads the tutorial script through LoadTable into one record per line, upper-casing command and
 * label fields so the scene's upper-case comparisons match them.
 */
#include "scenes/tutorial_script.h"

#include "data/table_fields.h"

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void ReadTutorialScript(const char* path, TutorialScript& script) {
  script.clear();
  LoadTable(path, 1, ShortLine::kSkip, [&](const TableFields& fields) {
    if (fields.empty() || fields[0].empty()) return;
    std::vector<std::string> record = fields;
    // The check above guarantees a non-empty first field, so record[0][0] exists.
    if (record[0][0] == '@' || record[0][0] == ':') record[0] = UpperAscii(std::move(record[0]));
    script.push_back(std::move(record));
  });
}
