// The words the battle asks the player to type, and the conversion of their kana readings
// into the key strings the player types.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"

struct TypingWord {
  int displayLength = 0;  // byte length of displayText / 2: its width in double-byte characters
  std::string keyString;  // "A" to "Z" and "-", in typing order
  std::string displayText;
};

class CTypingEngine {
 public:
  // Keeps `config` for its spelling choices, rebuilds the romaji tables and reloads the list.
  void Setup(GameConfig config);
  // The same without the list: only the tables.
  void SetupTables(GameConfig config);
  // Reads "Data\WordList\WordList.txt" up to its first record without exactly two fields.
  void LoadWordList();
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
