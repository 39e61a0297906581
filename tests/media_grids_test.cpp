// The kana board and the letter sheet against the game's own tables: every cell of the
// built picture reads as the character the table puts there, judged against each
// character of the table drawn alone.
#include <cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/alphabet_sheet.h"
#include "platform/text_codec.h"
#include "scenes/name_grid.h"
#include "tools/qmmedia/picture.h"
#include "tools/qmmedia/recipe.h"
#include "tools/qmmedia/style.h"

namespace fs = std::filesystem;

namespace {

// The recipe sources; the built pictures are read from under QM_BIN_DIR instead.
const fs::path kContent = fs::path(QM_SOURCE_DIR) / "content" / "media";

// Alpha-weighted grey in row-major order, so an opaque white pixel gives 255, a half-transparent
// one 127.5, and a clear one 0. Cells of equal size give vectors that line up index by index.
std::vector<double> Luminance(cairo_surface_t* s, int x0, int y0, int w, int h) {
  std::vector<double> v;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const unsigned p = qmmedia::PixelAt(s, x, y);
      const double a = (p >> 24) / 255.0;
      v.push_back(a * (0.3 * ((p >> 16) & 255) + 0.59 * ((p >> 8) & 255) + 0.11 * (p & 255)));
    }
  return v;
}

// Pearson correlation, from -1 to 1. Offset and brightness scale do not matter, only shape. A flat
// input such as an empty cell gives 0 instead of dividing by zero. Both vectors must be the same
// length.
double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) ma += a[i], mb += b[i];
  ma /= a.size();
  mb /= b.size();
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The text options of the first `op` statement of a recipe (font and size the sheet uses).
qmmedia::TextStyle StyleOf(const std::string& recipe, const std::string& op, size_t nth = 0) {
  qmmedia::TextStyle t;
  for (const auto& st : qmmedia::ParseRecipe(qmmedia::ReadTextFile(kContent / recipe))) {
    if (st.words[0] != op) continue;
    // The post-decrement skips matches until nth runs out: with nth 1, the first match is skipped
    // and the second is used.
    if (nth-- > 0) continue;
    if (st.options.count("size")) t.size = std::stod(st.options.at("size"));
    if (st.options.count("font")) t.font = st.options.at("font");
    // Bold only for the exact value "1".
    t.bold = st.options.count("bold") && st.options.at("bold") == "1";
    return t;
  }
  // The test goes on with a default style, so the cell checks that follow report their own
  // failures.
  ADD_FAILURE() << recipe << " has no " << op;
  return t;
}

// Each character drawn alone, white on black, in a cell of w x h.
std::vector<std::vector<double>> Candidates(const std::vector<std::string>& chars, qmmedia::TextStyle t, int w,
                                            int h) {
  std::vector<std::vector<double>> out;
  for (const std::string& c : chars) {
    qmmedia::Picture p(w, h);
    cairo_set_source_rgb(p.cr(), 0, 0, 0);
    cairo_paint(p.cr());
    // t is a copy, so these overrides stay here. Each candidate is white, centred text on black,
    // so only its shape is compared with the sheet.
    t.colour = "#ffffff";
    t.align = "center";
    t.valign = "middle";
    qmmedia::DrawText(p.cr(), w / 2.0, h / 2.0, c, t);
    out.push_back(Luminance(p.surface(), 0, 0, w, h));
  }
  return out;
}

// For every cell (column, row) with its expected index into `chars`, the best-matching
// candidate must be that one.
void ExpectCellsRead(cairo_surface_t* sheet, const std::vector<std::string>& chars,
                     const std::vector<std::vector<double>>& candidates, int cw, int ch,
                     const std::vector<std::array<int, 3>>& cells, const char* what) {
  for (const auto& [col, row, want] : cells) {
    const std::vector<double> cell = Luminance(sheet, col * cw, row * ch, cw, ch);
    int best = -1;
    // -2 lies below any correlation, so the first candidate is always taken as the starting best.
    double bestScore = -2;
    for (size_t k = 0; k < candidates.size(); ++k) {
      const double score = Correlation(cell, candidates[k]);
      if (score > bestScore) {
        bestScore = score;
        best = static_cast<int>(k);
      }
    }
    // Characters are compared rather than indices, so a character that appears twice in the table
    // still passes whichever copy wins.
    EXPECT_EQ(chars[best], chars[want]) << what << " cell (" << col << ", " << row << ")";
    // A winning score of 0.25 or less counts as a cell too faint to read.
    EXPECT_GT(bestScore, 0.25) << what << " cell (" << col << ", " << row << ") is faint";
  }
}

TEST(MediaGrids, KanaBoardHoldsTheNameGrid) {
  ASSERT_EQ(qm::NameGridRows().size(), 9u);
  std::vector<std::string> chars;
  std::vector<std::array<int, 3>> cells;
  for (int r = 0; r < qm::kNameGridRows; ++r)
    for (int c = 0; c < qm::kNameGridColumns; ++c) {
      const std::string cp932 = qm::NameGridCharacter(r, c);
      // Rows 0 to 7 must be full rows of two-byte characters; only row 8 may hold empty cells.
      if (r < 8) {
        ASSERT_EQ(cp932.size(), 2u) << r << "," << c;
      }
      if (cp932.empty()) continue;
      std::string utf8;
      ASSERT_TRUE(qm::Cp932ToUtf8(cp932, utf8));
      if (utf8 == "\xE3\x80\x80") continue;  // the blank of row 8
      chars.push_back(utf8);
      cells.push_back({c, r, static_cast<int>(chars.size() - 1)});
    }
  // Eight full rows of 20 plus four cells in row 8 make 164 characters.
  ASSERT_EQ(cells.size(), 8u * 20 + 4);
  cairo_surface_t* board = cairo_image_surface_create_from_png(
      (fs::path(QM_BIN_DIR) / "Material/Graphic/NewGame/InputName.png").c_str());
  ASSERT_EQ(cairo_surface_status(board), CAIRO_STATUS_SUCCESS);
  // 600 by 270 is 20 columns and 9 rows of 30-pixel cells.
  ASSERT_EQ(cairo_image_surface_get_width(board), 600);
  ASSERT_EQ(cairo_image_surface_get_height(board), 270);
  ExpectCellsRead(board, chars, Candidates(chars, StyleOf("newgame/kana_board.txt", "namegrid"), 30, 30), 30, 30,
                  cells, "kana board");
  cairo_surface_destroy(board);
}

TEST(MediaGrids, LetterSheetHoldsTheAlphabetInEachRow) {
  std::vector<std::string> chars;
  for (int c = 0; c < qm::kAlphabetSheetColumns; ++c) chars.push_back(std::string(1, qm::kAlphabetSheetLetters[c]));
  cairo_surface_t* sheet = cairo_image_surface_create_from_png(
      (fs::path(QM_BIN_DIR) / "Material/Graphic/Alphabet/Alphabet.png").c_str());
  ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
  // 27 columns: 'A' to 'Z' in columns 0 to 25 and '-' in column 26, as the last test shows.
  const int cw = cairo_image_surface_get_width(sheet) / 27, ch = cairo_image_surface_get_height(sheet) / 3;
  EXPECT_EQ(cw, 20);
  for (int row = 0; row < qm::kAlphabetSheetRows; ++row) {
    std::vector<std::array<int, 3>> cells;
    for (int c = 0; c < 27; ++c) cells.push_back({c, row, c});
    // Row `row` is checked against the style of the row-th lettergrid statement, so each row keeps
    // its own font and size.
    ExpectCellsRead(sheet, chars, Candidates(chars, StyleOf("effect/alphabet.txt", "lettergrid", row), cw, ch), cw,
                    ch, cells, "letter sheet");
  }
  cairo_surface_destroy(sheet);
}

TEST(MediaGrids, AlphabetColumnsFollowTheKeys) {
  // Upper and lower case map to the same columns; characters without a column give -1.
  EXPECT_EQ(qm::AlphabetSheetColumn('A'), 0);
  EXPECT_EQ(qm::AlphabetSheetColumn('z'), 25);
  EXPECT_EQ(qm::AlphabetSheetColumn('-'), 26);
  EXPECT_EQ(qm::AlphabetSheetColumn('1'), -1);
  // A cell past the end of row 8, a tenth row or a negative column all give an empty string.
  EXPECT_EQ(qm::NameGridCharacter(8, 5), "");
  EXPECT_EQ(qm::NameGridCharacter(9, 0), "");
  EXPECT_EQ(qm::NameGridCharacter(0, -1), "");
}

}  // namespace
