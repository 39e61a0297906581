/*
 * Holds the name-entry kana table and returns one cell's two bytes. Cells outside the grid, or
 * past the end of the short last row, give an empty string.
 */
#include "scenes/name_grid.h"

namespace qm {

const std::vector<std::string>& NameGridRows() {
  static const std::vector<std::string> rows = {
      "あいうえおかきくけこさしすせそたちつてと",
      "なにぬねのはひふへほまみむめもやゆよわん",
      "らりるれろがぎぐげござじずぜぞだぢづでど",
      "ばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょゎ",
      "アイウエオカキクケコサシスセソタチツテト",
      "ナニヌネノハヒフヘホマミムメモヤユヨワン",
      "ラリルレロガギグゲゴザジズゼゾダヂヅデド",
      "バビブベボパピプペポァィゥェォッャュョヮ",
      "－・＝　☆",
  };
  return rows;
}

std::string NameGridCharacter(int row, int column) {
  if (row < 0 || row >= kNameGridRows || column < 0 || column >= kNameGridColumns) return {};
  const std::string& text = NameGridRows()[row];
  // Column c starts at byte 2c. On row 8, column 5 gives byte 10, which is past the row's ten
  // bytes, so the result is empty.
  const size_t at = static_cast<size_t>(column) * 2;
  if (at + 2 > text.size()) return {};
  return text.substr(at, 2);
}

}  // namespace qm
