// The battle's sound effects and effect pictures by id, loaded once at start-up from
// Data\Battle\SE.csv and Data\Battle\Effect.csv. Stored records never move, so the skill
// steps keep pointers to them.
#pragma once

#include <unordered_map>

struct EffectRecord {
  int kind = 0;     // how the battle moves and draws the effect: 0, 1 or 2
  int sprite = -1;
  int columns = 0;  // frame f lies in column f mod columns, row f div columns
  int rows = 0;
  int drawWidth = 0;   // the whole sheet's drawn size in layout pixels
  int drawHeight = 0;
  int width = 0;       // the picture's pixel size
  int height = 0;
};

using SeTable = std::unordered_map<int, int>;  // sound-effect id -> kit sound id
using EffectTable = std::unordered_map<int, EffectRecord>;

extern SeTable g_SeTable;
extern EffectTable g_EffectTable;
extern int g_EffectScreenId;

void LoadEffectTable();
void LoadSeTable();
// 0 and the stored value when the id is present; nonzero and the output untouched when not.
int FindSeSound(const SeTable& table, int id, int* sound);
int FindEffect(EffectTable& table, int id, EffectRecord** record);
void ReleaseSeTable();
void ReleaseEffectTable();
