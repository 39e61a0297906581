/*
 * Turns the ending's two tables into plain data through LoadTable, skipping short lines and
 * keeping each row's first field as its text. A field that starts with two backslashes marks a
 * staff picture, whose drawn width and height come from fields 1 and 2 as integers.
 */
#include "scenes/ending_files.h"

#include <algorithm>
#include <cctype>

#include "core/parse_int.h"
#include "data/table_fields.h"
#include "data/table_media.h"

namespace {

const std::string& FirstField(const TableFields& fields) {
  static const std::string kEmpty;
  return fields.empty() ? kEmpty : fields[0];
}

bool IsPictureField(const std::string& field) { return field.size() >= 2 && field[0] == '\\' && field[1] == '\\'; }

float IntField(const TableFields& fields, size_t column) {
  return column < fields.size() ? static_cast<float>(qm::ParseInt(fields[column])) : 0.0f;
}

}  // namespace

void ReadEndingScript(const char* path, std::vector<std::string>& lines, int& maxLineLength) {
  lines.clear();
  LoadTable(path, 0, ShortLine::kSkip, [&](const TableFields& fields) {
    std::string line = FirstField(fields);
    if (!line.empty() && line[0] == '@') {
      for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else {
      maxLineLength = std::max(maxLineLength, static_cast<int>(line.size()));
    }
    lines.push_back(std::move(line));
  });
}

std::vector<StaffRollLine> ReadStaffRoll(const char* path) {
  std::vector<StaffRollLine> roll;
  // Each line starts where the last one ended: a text line, a picture 100 high, then another text
  // line give y 600, 630 and 740.
  float y = 600.0f;
  LoadTable(path, 0, ShortLine::kSkip, [&](const TableFields& fields) {
    StaffRollLine line;
    line.text = FirstField(fields);
    line.y = y;
    if (IsPictureField(line.text)) {
      line.picture = true;
      line.width = IntField(fields, 1);
      line.height = IntField(fields, 2);
      y += line.height + 10.0f;
    } else {
      y += 30.0f;
    }
    roll.push_back(std::move(line));
  });
  return roll;
}

std::string StaffPicturePath(const std::string& field) {
  if (!IsPictureField(field) || !IsSafeDataFileName(field.substr(2))) return "";
  // Keeps one of the two backslashes as the separator after the folder name.
  return "Material\\Graphic\\Ending" + field.substr(1);
}
