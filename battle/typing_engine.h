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
  // The longest display text and reading a line may have, in two-byte characters: a frame
  // draws every character and key of the word shown, so a longer line is no word.
  static constexpr std::size_t kMaxTextCharacters = 64;
  static constexpr std::size_t kMaxReadingCharacters = 64;
  // Whether a line's text and reading are within those bounds (counted in bytes / 2).
  static bool WithinBounds(const std::string& text, const std::string& reading) {
    return text.size() <= 2 * kMaxTextCharacters && reading.size() <= 2 * kMaxReadingCharacters;
  }

  // The fight's letter line (battle_typing_line.cpp), in layout pixels: the keys stand 20
  // apart and the text above them takes 20 a byte (the word font), both centred on the
  // layout's 800 width of a 4:3 screen.
  static constexpr int kLineLayoutWidth = 800;
  static constexpr int kKeyPitch = 20;
  static constexpr int kTextBytePitch = 20;
  // What the line shows whole: 40 keys, and 40 bytes of text (20 two-byte characters). The
  // shipped words hold at most 15 characters and 37 keys (39 at the longest spellings).
  static constexpr std::size_t kMaxShownKeys = kLineLayoutWidth / kKeyPitch;
  static constexpr std::size_t kMaxShownTextBytes = kLineLayoutWidth / kTextBytePitch;
  // Whether the text fits the line.
  static bool TextFitsTheLine(const std::string& text) { return text.size() <= kMaxShownTextBytes; }
  // The keys of `reading` with the longest spelling of every kana: the most that any choice
  // of spellings gives, so that a word fits the line whatever the player chose.
  std::size_t LongestKeyCount(const std::string& reading) const;
  bool KeysFitTheLine(const std::string& reading) const { return LongestKeyCount(reading) <= kMaxShownKeys; }

  // Keeps `config` for its spelling choices, rebuilds the romaji tables and reloads the list.
  void Setup(GameConfig config);
  // The same without the list: only the tables.
  void SetupTables(GameConfig config);
  // Reads "Data\WordList\WordList.txt" through ReadWordLines.
  void LoadWordList();
  // Hands the display text and reading of each word of the loaded `file` to `word`, in file
  // order, up to its first record without exactly two fields. A line with an empty reading,
  // with a text or reading past its bound, or with a text or keys wider than the line, is
  // passed over. The first line that is no word is named on stderr.
  using WordLine = std::function<void(const std::string& text, const std::string& reading)>;
  void ReadWordLines(CCryptTextFile& file, const WordLine& word) const;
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
  using SpellingOf = const std::string& (CTypingEngine::*)(size_t row) const;
  const std::string& Spelling(size_t row) const;
  const std::string& LongestSpelling(size_t row) const;
  std::string Keys(const std::string& reading, SpellingOf spelling) const;
};
