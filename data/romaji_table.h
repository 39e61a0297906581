// The kana-to-romaji rows of the typing engine. The selectable rows are the ones whose
// spelling the player picks in the settings program; both programs read them from here.
// Kana are Shift-JIS strings.
#pragma once

struct SelectableRomajiRow {
  const char* kana;
  const char* spellings[3];  // spelling 0 is the default; unused entries are null
  int spellingCount;
};

struct FixedRomajiRow {
  const char* kana;
  const char* romaji;
};

inline constexpr int kSelectableRomajiRows = 25;
inline constexpr int kFixedRomajiRows = 106;

extern const SelectableRomajiRow kSelectableRomaji[kSelectableRomajiRows];
extern const FixedRomajiRow kFixedRomaji[kFixedRomajiRows];
