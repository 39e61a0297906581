// Which cells the map walk draws this frame: the square ahead for each of the two facings
// of a turn, and the far corner between them when they are a quarter turn apart. Each
// square is cut to the grid before it is marked, so no view distance costs more than the
// 625 cells.
#include <algorithm>

#include "dungeon/dungeon.h"

namespace {

struct Span {
  int first, last;  // inclusive
};

// The columns and rows of the D x D square ahead of (x, y) for facing f, h = D / 2.
void SquareAhead(int x, int y, int f, int d, int h, Span& columns, Span& rows) {
  switch (f) {
    case 0: columns = {x - h, x - h + d - 1}; rows = {y - d + 1, y}; break;
    case 1: columns = {x - d + 1, x}; rows = {y + h - d + 1, y + h}; break;
    case 2: columns = {x + h - d + 1, x + h}; rows = {y, y + d - 1}; break;
    default: columns = {x, x + d - 1}; rows = {y - h, y - h + d - 1}; break;
  }
}

void Mark(int (&visible)[kGridCells], Span columns, Span rows) {
  const int x0 = std::max(columns.first, 0), x1 = std::min(columns.last, kGridSize - 1);
  const int y0 = std::max(rows.first, 0), y1 = std::min(rows.last, kGridSize - 1);
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy) visible[cx * kGridSize + cy] = 1;
}

}  // namespace

int CDungeon::Update(int x, int y, int facing, int destinationFacing) {
  std::fill(std::begin(visible), std::end(visible), 0);
  const int d = std::clamp(config.viewDistance, 0, GameConfig::kMaxViewDistance);
  const int h = d / 2;
  if (d <= 0) return 0;
  const int f = UsableFacing(facing), g = UsableFacing(destinationFacing);
  Span columns, rows;
  SquareAhead(x, y, f, d, h, columns, rows);
  Mark(visible, columns, rows);
  SquareAhead(x, y, g, d, h, columns, rows);
  Mark(visible, columns, rows);
  if ((f + g) % 2 == 1) {
    // A quarter turn: the corner between the two squares, toward x-1 or x+1 and y-1 or y+1.
    const bool towardLowX = f == 1 || g == 1;
    const bool towardLowY = f == 0 || g == 0;
    columns = towardLowX ? Span{x - d + 1, x - d + h} : Span{x + d - h, x + d - 1};
    rows = towardLowY ? Span{y - d + 1, y - d + h} : Span{y + d - h, y + d - 1};
    Mark(visible, columns, rows);
  }
  return 0;
}
