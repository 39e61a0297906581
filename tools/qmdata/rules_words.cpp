// The word list: two fields a line, a reading the typing engine spells completely, a word the
// fight's letter line shows whole.
#include <string>

#include "battle/typing_engine.h"
#include "tools/qmdata/rule_sets.h"

namespace {

// The CP932 lead-byte ranges.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// Steps two bytes at a time and checks only the lead bytes; a lead byte in the final position
// fails. An empty string passes, so the caller tests emptiness itself.
bool AllDoubleByte(const std::string& s) {
  for (size_t i = 0; i < s.size(); i += 2)
    if (!IsLeadByte(static_cast<unsigned char>(s[i])) || i + 1 >= s.size()) return false;
  return true;
}

// "ー", "っ" or a hiragana that the romaji tables spell (ゎ, ゐ and ゑ would type as nothing).
bool ReadingCharacterOk(const CTypingEngine& engine, const std::string& ch) {
  if (ch == "ー" || ch == "っ") return true;
  const unsigned char lead = static_cast<unsigned char>(ch[0]);
  const unsigned char trail = static_cast<unsigned char>(ch[1]);
  const bool hiragana = lead == 0x82 && trail >= 0x9f && trail <= 0xf1;  // ぁ to ん
  // A hiragana is accepted only if the engine's tables turn it into keys.
  return hiragana && !engine.ConvertReading(ch).empty();
}

// Built on the first call from a default GameConfig and shared by every later call.
const CTypingEngine& DefaultEngine() {
  static const CTypingEngine engine = [] {
    CTypingEngine e;
    e.SetupTables(GameConfig());
    return e;
  }();
  return engine;
}

const char kPassedOver[] = "; the game passes the line over";

std::string Bounds() {
  return "display text of at most " + std::to_string(CTypingEngine::kMaxTextCharacters) +
         " characters, reading of at most " + std::to_string(CTypingEngine::kMaxReadingCharacters) + " kana";
}

// What the fight's letter line shows whole.
std::string Shown() {
  // Halved because each full-width character takes two bytes.
  return "display text of at most " + std::to_string(CTypingEngine::kMaxShownTextBytes / 2) +
         " characters, reading of at most " + std::to_string(CTypingEngine::kMaxShownKeys) +
         " keys at the longest spellings";
}

std::string MoreThanTheLineShows(size_t most) {
  return ", more than the " + std::to_string(most) + " the fight's line shows" + kPassedOver;
}

// A wrong field count, text out of bounds, an empty reading or a bad reading character ends that
// line's checks; the other findings are reported and checking goes on.
void CheckWords(const qmdata::SourceFile& file, std::vector<qmdata::Problem>& out) {
  const CTypingEngine& engine = DefaultEngine();
  for (const qmdata::SourceLine& line : file.lines) {
    auto bad = [&](const std::string& reason) { out.push_back({file.relPath, line.lineNo, reason}); };
    if (line.fields.size() != 2) {
      bad("needs exactly 2 fields (display text, reading); the game stops reading the list here");
      continue;
    }
    const std::string& display = line.fields[0];
    const std::string& reading = line.fields[1];
    if (!CTypingEngine::WithinBounds(display, reading)) {
      bad("needs a " + Bounds() + kPassedOver);
      continue;
    }
    if (!CTypingEngine::TextFitsTheLine(display))
      bad("the display text has " + std::to_string(display.size() / 2) + " characters" +
          MoreThanTheLineShows(CTypingEngine::kMaxShownTextBytes / 2));
    if (display.empty() || !AllDoubleByte(display)) bad("the display text must be full-width characters only");
    if (reading.empty()) {
      bad(std::string("the reading is empty") + kPassedOver);
      continue;
    }
    // An odd byte count fails at once; the loop stops at the first character the engine cannot
    // spell.
    bool readingOk = reading.size() % 2 == 0;
    for (size_t i = 0; readingOk && i + 1 < reading.size(); i += 2)
      readingOk = ReadingCharacterOk(engine, reading.substr(i, 2));
    if (!readingOk) {
      bad("the reading must be hiragana and the long vowel mark only");
      continue;
    }
    // The reading here is non-empty with an even size, so its last two bytes exist.
    if (reading.compare(reading.size() - 2, 2, "っ") == 0) bad("the reading must not end in a small tsu");
    if (engine.ConvertReading(reading).empty()) bad("the reading gives no keys to type");
    if (!engine.KeysFitTheLine(reading))
      bad("the reading takes " + std::to_string(engine.LongestKeyCount(reading)) + " keys at the longest spellings" +
          MoreThanTheLineShows(CTypingEngine::kMaxShownKeys));
  }
}

}  // namespace

void qmdata::AddWordRules(RuleBook& book) {
  book.files.push_back({"WordList/WordList.txt",
                        "2 fields; full-width " + Bounds() + "; " + Shown() +
                            "; hiragana reading with keys, no closing small tsu",
                        CheckWords});
}
