// The romaji letter sheet Material\Graphic\Alphabet\Alphabet.png: 27 equal columns (A to Z,
// then '-') by 3 equal rows of letter styles.
#pragma once

namespace qm {

constexpr int kAlphabetSheetColumns = 27;
constexpr int kAlphabetSheetRows = 3;

// The letters of the columns, in order.
constexpr char kAlphabetSheetLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-";

// Rows: the next key to type, the keys finishing the fencer's next blow, the other keys.
enum AlphabetSheetRow { kAlphabetNextKey = 0, kAlphabetFinishingKey = 1, kAlphabetOtherKey = 2 };

// The column of a key ('a'-'z' or 'A'-'Z' or '-'); -1 for any other character.
constexpr int AlphabetSheetColumn(char key) {
  if (key >= 'A' && key <= 'Z') return key - 'A';
  if (key >= 'a' && key <= 'z') return key - 'a';
  if (key == '-') return 26;
  return -1;
}

}  // namespace qm
