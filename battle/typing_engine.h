// The words the battle asks the player to type, and the conversion of their kana readings
// into the key strings the player types.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/game_config.h"

class CCryptTextFile;

struct TypingWord {
  int displayLength = 0;  // byte length of displayText / 2: its width in double-byte characters
  std::string keyString;  // "A" to "Z" and "-", in typing order
  std::string displayText;
};

class CTypingEngine {
 public:
  // The longest display text and reading a word may have, in two-byte characters. The
  // shipped words hold at most 15 characters and 20 kana (37 keys, 39 at the longest
  // spellings); a frame draws every character and key of the word shown, so a longer line
  // is no word.
  static constexpr std::size_t kMaxTextCharacters = 64;
  static constexpr std::size_t kMaxReadingCharacters = 64;
  // Whether a line's text and reading are within those bounds (counted in bytes / 2).
  static bool WithinBounds(const std::string& text, const std::string& reading) {
    return text.size() <= 2 * kMaxTextCharacters && reading.size() <= 2 * kMaxReadingCharacters;
  }

  // Keeps `config` for its spelling choices, rebuilds the romaji tables and reloads the list.
  void Setup(GameConfig config);
  // The same without the list: only the tables.
  void SetupTables(GameConfig config);
  // Reads "Data\WordList\WordList.txt" through ReadWordLines.
  void LoadWordList();
  // Hands the display text and reading of each word of the loaded `file` to `word`, in file
  // order, up to its first record without exactly two fields. A line with an empty reading,
  // or with a text or reading past its bound, is passed over. The first line that is no word
  // is named on stderr.
  using WordLine = std::function<void(const std::string& text, const std::string& reading)>;
  static void ReadWordLines(CCryptTextFile& file, const WordLine& word);
  // One draw of the generator. With no words at all, `out` becomes an empty word and
  // nothing is drawn.
  void PickWord(TypingWord& out);

  // The key string of a Shift-JIS kana reading under the current spelling choices.
  std::string ConvertReading(const std::string& reading) const;

  std::vector<TypingWord> words;
  std::vector<std::vector<std::string>> spellings;
  std::vector<std::string> selectableKana;
  std::vector<std::string> fixedKana;
  std::vector<std::string> fixedRomaji;
  GameConfig config;

 private:
  const std::string& Spelling(size_t row) const;
};
