// Character grids drawn from the game's own tables: the kana board of the name entry and
// the romaji letter sheet.
#include <cmath>

#include "battle/alphabet_sheet.h"
#include "platform/text_codec.h"
#include "scenes/name_grid.h"
#include "tools/qmmedia/draw.h"
#include "tools/qmmedia/generator.h"

namespace qmmedia {
namespace {

void CellText(DrawContext& ctx, const Statement& st, double x, double y, double cw, double ch,
              const std::string& utf8) {
  TextStyle t = ctx.Text(st);
  if (!st.Has("size")) t.size = ch * 0.72;
  t.align = "center";
  t.valign = "middle";
  DrawText(ctx.cr(), x + cw / 2, y + ch / 2 + ctx.OptNum(st, "dy", 0), utf8, t);
}

// namegrid X Y CW CH [text options]: every character of the name-entry grid in its cell
void NameGrid(DrawContext& ctx, const Statement& st) {
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), cw = ctx.Num(st, 2), ch = ctx.Num(st, 3);
  for (int r = 0; r < qm::kNameGridRows; ++r)
    for (int c = 0; c < qm::kNameGridColumns; ++c) {
      const std::string cp932 = qm::NameGridCharacter(r, c);
      if (cp932.empty()) continue;
      std::string utf8;
      if (!qm::Cp932ToUtf8(cp932, utf8)) throw Failure("the name grid holds a character iconv cannot read");
      if (utf8 == "\xE3\x80\x80") continue;  // the ideographic space
      CellText(ctx, st, x + c * cw, y + r * ch, cw, ch, utf8);
    }
}

// lettergrid X Y CW CH [text options]: A to Z and '-' across one row of the letter sheet
void LetterGrid(DrawContext& ctx, const Statement& st) {
  const double x = ctx.Num(st, 0), y = ctx.Num(st, 1), cw = ctx.Num(st, 2), ch = ctx.Num(st, 3);
  for (int c = 0; c < qm::kAlphabetSheetColumns; ++c)
    CellText(ctx, st, x + c * cw, y, cw, ch, std::string(1, qm::kAlphabetSheetLetters[c]));
}

QMMEDIA_DRAW_OP("namegrid", NameGrid);
QMMEDIA_DRAW_OP("lettergrid", LetterGrid);

}  // namespace
}  // namespace qmmedia
