// Any bytes as a reading, under any spelling choices: the conversion must stay inside the
// reading, give only keys the battle can draw, and give no more keys than the longest
// spellings, by which the word list is bounded.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/typing_engine.h"
#include "platform/text_codec.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

CTypingEngine g_engine;

// This build may keep string literals as UTF-8: put the tables into the game's CP932.
void TablesToCp932(std::vector<std::string>& kana) {
  for (std::string& k : kana) {
    std::string cp932;
    if (qm::Utf8ToCp932(k, cp932)) k = cp932;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Readings of the shipped word list (its lines are display text, reading), under 25
  // choices of one spelling each.
  if (const auto words = qmfuzz::ShippedText("Data/WordList/WordList.txt")) {
    size_t line = 0;
    for (size_t start = 0; start < words->size() && line < 64; ++line) {
      const size_t end = std::min(words->find('\n', start), words->size());
      const size_t comma = words->find(',', start);
      if (comma < end)
        qmfuzz::WriteSeed("word" + std::to_string(line),
                          '\x19' + std::string(25, static_cast<char>(line % 3)) + words->substr(comma + 1, end - comma - 1));
      start = end + 1;
    }
  }
  qmfuzz::EnterScratchFolder(argc, argv);
  g_engine.Setup(GameConfig());  // no word list here: the tables only
  TablesToCp932(g_engine.selectableKana);
  TablesToCp932(g_engine.fixedKana);
  if (g_engine.ConvertReading("\x82\xa9\x82\xc1\x82\xb1") != "KAKKO") std::abort();  // かっこ
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says how many choices follow (a Config.txt may hold fewer or more).
  size_t count = size ? data[0] % 40 : 0;
  if (count + 1 > size) count = size ? size - 1 : 0;
  g_engine.config.romajiChoice.assign(data + (size ? 1 : 0), data + (size ? 1 : 0) + count);
  for (int& c : g_engine.config.romajiChoice) c = static_cast<int8_t>(c);  // negatives too
  const size_t start = size ? 1 + count : 0;
  const std::string reading(reinterpret_cast<const char*>(data) + start, size - start);

  const std::string keys = g_engine.ConvertReading(reading);
  // Each two-byte unit gives at most one spelling (4 keys) plus one doubled key, and no
  // choice of spellings gives more than the longest spellings.
  if (keys.size() > reading.size() / 2 * 5 || keys.size() > g_engine.LongestKeyCount(reading)) std::abort();
  if (keys.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-") != std::string::npos) std::abort();
  return 0;
}
