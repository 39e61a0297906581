// A list shown six rows at a time: `top` is the entry in the first row, `row` (0..5) the
// highlighted row, so the highlighted entry is top + row; both ends wrap round.
#pragma once

constexpr int kScrollListRows = 6;

inline void ScrollListUp(int& top, int& row, int count) {
  if (row > 0) {
    --row;
  } else if (top > 0) {
    --top;
  } else if (count < kScrollListRows) {
    row = count > 0 ? count - 1 : 0;
  } else {
    row = kScrollListRows - 1;
    top = count - kScrollListRows;
  }
}

inline void ScrollListDown(int& top, int& row, int count) {
  if (top + row >= count - 1) {
    top = 0;
    row = 0;
  } else if (row == kScrollListRows - 1) {
    ++top;
  } else {
    ++row;
  }
}
