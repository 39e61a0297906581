// Cells of a CP932 text: a single-byte character takes one column, a double-byte one two;
// "\n" starts the next line. Layout never measures glyphs.
#pragma once

#include "platform/internal.h"

#include <cstdint>
#include <string_view>

namespace qm::e3d {

struct TextCell {
  std::uint16_t code;  // the byte, or lead << 8 | trail
  int column;          // in single-byte cells from the line's start
  int line;
  bool wide;
};

inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Calls `visit(const TextCell&)` for each shown character; stops after `maxChars`
// characters ("\n" counts as one) unless it is negative.
template <class Visit>
void LayoutText(std::string_view text, int maxChars, Visit&& visit) {
  int column = 0, line = 0, shown = 0;
  for (std::size_t i = 0; i < text.size(); ++shown) {
    if (maxChars >= 0 && shown >= maxChars) return;
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      column = 0;
      ++line;
      ++i;
      continue;
    }
    if (IsLeadByte(c) && i + 1 < text.size()) {
      std::uint16_t code = static_cast<std::uint16_t>(c << 8 | static_cast<unsigned char>(text[i + 1]));
      visit(TextCell{code, column, line, true});
      column += 2;
      i += 2;
    } else {
      visit(TextCell{c, column, line, false});
      column += 1;
      i += 1;
    }
  }
}

// The characters E3DDrawTextByFontIDWithCnt shows.
inline int VisibleChars(int countPerChar, int count) {
  if (countPerChar <= 0) return -1;
  return count <= 0 ? 0 : count / countPerChar;
}

}  // namespace qm::e3d
