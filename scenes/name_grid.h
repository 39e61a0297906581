// The kana grid of the new-game name entry: 20 columns by 9 rows, one two-byte CP932
// character per column. The kana board picture is drawn from this same table.
#pragma once

#include <string>
#include <vector>

namespace qm {

constexpr int kNameGridColumns = 20;
constexpr int kNameGridRows = 9;

// Row 8 holds five characters in columns 0 to 4, then the buttons.
constexpr int kNameGridLastRowCharacters = 5;
constexpr int kNameGridCancelColumn = 11;  // columns 11 to 15
constexpr int kNameGridDeleteColumn = 16;  // columns 16 and 17
constexpr int kNameGridDoneColumn = 18;    // columns 18 and 19

// The nine row strings, CP932, two bytes per character (row 8 is ten bytes long).
const std::vector<std::string>& NameGridRows();

// The two CP932 bytes at (row, column); empty where no character stands.
std::string NameGridCharacter(int row, int column);

}  // namespace qm
