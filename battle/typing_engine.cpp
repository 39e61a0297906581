#include "battle/typing_engine.h"

#include "core/genrand.h"
#include "data/crypt_text_file.h"
#include "data/romaji_table.h"
#include "data/table_fields.h"

namespace {

const char kWordListPath[] = "Data\\WordList\\WordList.txt";
const char kSmallTsu[] = "\x82\xc1";  // っ in Shift-JIS, whatever the compiler does with literals

// Every occurrence of `kana` in `r`, first to last, is blanked with spaces and hands its
// unit to `assign`.
template <typename Assign>
void BlankEach(std::string& r, const std::string& kana, Assign assign) {
  if (kana.empty()) return;
  for (size_t p = r.find(kana); p != std::string::npos; p = r.find(kana, p + kana.size())) {
    r.replace(p, kana.size(), kana.size(), ' ');
    assign(p / 2);
  }
}

}  // namespace

void CTypingEngine::Setup(GameConfig newConfig) {
  SetupTables(std::move(newConfig));
  LoadWordList();
}

void CTypingEngine::SetupTables(GameConfig newConfig) {
  config = std::move(newConfig);
  spellings.clear();
  selectableKana.clear();
  fixedKana.clear();
  fixedRomaji.clear();
  for (const SelectableRomajiRow& row : kSelectableRomaji) {
    selectableKana.emplace_back(row.kana);
    spellings.emplace_back(row.spellings, row.spellings + row.spellingCount);
  }
  for (const FixedRomajiRow& row : kFixedRomaji) {
    fixedKana.emplace_back(row.kana);
    fixedRomaji.emplace_back(row.romaji);
  }
}

void CTypingEngine::LoadWordList() {
  words.clear();
  CCryptTextFile file;
  file.Load(kWordListPath);
  file.ReportRefusal();
  ReadWordLines(file, [this](const std::string& text, const std::string& reading) {
    TypingWord word;
    word.displayText = text;
    word.displayLength = static_cast<int>(text.size() / 2);
    word.keyString = ConvertReading(reading);
    words.push_back(std::move(word));
  });
}

void CTypingEngine::ReadWordLines(CCryptTextFile& file, const WordLine& word) const {
  std::vector<std::string>* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) {
    if (fields->size() != 2) {  // the words end at the first line that is not a word and its reading
      if (!qm::IsEmptyLine(*fields)) file.ReportBadLine();
      return;
    }
    const std::string& text = (*fields)[0];
    const std::string& reading = (*fields)[1];
    if (reading.empty() || !WithinBounds(text, reading) || !TextFitsTheLine(text) || !KeysFitTheLine(reading)) {
      file.ReportBadLine();  // nothing to type, too much to draw each frame or off the screen: the list goes on
      continue;
    }
    word(text, reading);
  }
}

void CTypingEngine::PickWord(TypingWord& out) {
  if (words.empty()) {
    out = TypingWord();
    return;
  }
  out = words[GenrandInt32() % words.size()];
}

const std::string& CTypingEngine::Spelling(size_t row) const {
  const std::vector<std::string>& choices = spellings[row];
  const int c = row < config.romajiChoice.size() ? config.romajiChoice[row] : 0;
  return c >= 0 && static_cast<size_t>(c) < choices.size() ? choices[c] : choices[0];
}

const std::string& CTypingEngine::LongestSpelling(size_t row) const {
  const std::vector<std::string>& choices = spellings[row];
  size_t longest = 0;
  for (size_t c = 1; c < choices.size(); ++c)
    if (choices[c].size() > choices[longest].size()) longest = c;
  return choices[longest];
}

std::string CTypingEngine::ConvertReading(const std::string& reading) const {
  return Keys(reading, &CTypingEngine::Spelling);
}

std::size_t CTypingEngine::LongestKeyCount(const std::string& reading) const {
  return Keys(reading, &CTypingEngine::LongestSpelling).size();
}

std::string CTypingEngine::Keys(const std::string& reading, SpellingOf spelling) const {
  std::string r = reading;
  std::vector<std::string> units(r.size() / 2);

  for (size_t row = 0; row < selectableKana.size() && row < spellings.size(); ++row)
    if (!spellings[row].empty())
      BlankEach(r, selectableKana[row], [&](size_t u) { units[u] = (this->*spelling)(row); });
  for (size_t row = 0; row < fixedKana.size() && row < fixedRomaji.size(); ++row)
    BlankEach(r, fixedKana[row], [&](size_t u) { units[u] = fixedRomaji[row]; });
  // A small tsu doubles the first key of the unit after it; at the very end it adds nothing.
  BlankEach(r, kSmallTsu, [&](size_t u) {
    const size_t next = u + 1;
    if (next < units.size() && !units[next].empty()) units[next].insert(0, 1, units[next][0]);
  });

  std::string keys;
  for (const std::string& unit : units) keys += unit;
  return keys;
}
