// Reading the ending's two files: the script of the epilogue and the staff roll. Neither
// needs the kit, so they also run where no screen is open.
#pragma once

#include <string>
#include <vector>

// One entry per line of the script, in order: the line's first field (empty for an empty
// line). A field that begins with '@' is a command and is upper-cased, so commands may be
// written in any case. `maxLineLength` is raised to the byte length of each other line. A
// missing file gives no lines.
void ReadEndingScript(const char* path, std::vector<std::string>& lines, int& maxLineLength);

// A line of the staff roll, laid out from y = 600 down in layout pixels: a text line takes
// 30, a picture its drawn height and 10 more.
struct StaffRollLine {
  bool picture = false;
  std::string text;  // a text line's text, or a picture line's first field ("\\name.png")
  float y = 0;
  float width = 0, height = 0;  // a picture's drawn size (fields 1 and 2, missing = 0)
};

// One entry per line of the staff roll. A missing file gives no lines.
std::vector<StaffRollLine> ReadStaffRoll(const char* path);

// The picture file of a picture line's field: "Material\Graphic\Ending" followed by the
// field without its first backslash. Empty when the name after the two backslashes is
// absolute or climbs out of the folder: nothing is loaded for it.
std::string StaffPicturePath(const std::string& field);
