// Every reading of the shipped word list against kakasi's reading of its display text.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_util.h"

namespace {

// lineNo counts every line from 1, skipped ones included, so a failure points at the file's own
// line.
struct Entry {
  int lineNo;
  std::string display;  // UTF-8
  std::string reading;
};

// "display,reading" lines; '#' lines and empty lines are skipped.
std::vector<Entry> ReadPairs(const std::string& path) {
  std::vector<Entry> entries;
  std::istringstream in(qmtest::ReadBytes(path));
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    const size_t comma = line.find(',');
    // A line without a comma becomes a display with an empty reading.
    entries.push_back({n, line.substr(0, comma), comma == std::string::npos ? "" : line.substr(comma + 1)});
  }
  return entries;
}

// kakasi's -p output ("{あす|あした}は...") as a pattern over the hiragana and "ー" it
// gives; the punctuation and anything else it passes through is dropped.
std::regex ReadingPattern(const std::string& kakasi) {
  std::string pattern;
  for (size_t i = 0; i < kakasi.size();) {
    const unsigned char c = kakasi[i];
    // The length comes from the UTF-8 lead byte alone: below 0x80 one byte, below 0xe0 two, below
    // 0xf0 three, else four.
    const size_t len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
    const std::string ch = kakasi.substr(i, len);
    i += len;
    // Braces become a non-capturing group, so a set such as {あす|あした} matches either reading.
    if (ch == "{") pattern += "(?:";
    else if (ch == "|") pattern += '|';
    else if (ch == "}") pattern += ')';
    else if (ch == qmtest::U8(u8"ー") || (ch >= qmtest::U8(u8"ぁ") && ch <= qmtest::U8(u8"ゖ") && len == 3)) pattern += ch;
  }
  // regex_match later needs the whole reading to match this pattern.
  return std::regex(pattern);
}

// kakasi's reading of each text, one output line per input line.
std::vector<std::string> Kakasi(const std::vector<Entry>& entries) {
  qmtest::ScopedWorkDir dir;
  std::string input;
  for (const Entry& e : entries) input += e.display + "\n";
  qmtest::WriteBytes("displays.txt", input);
  std::string out;
  // -JH and -KH turn kanji and katakana into hiragana, and -p lists every reading kakasi knows in
  // braces.
  EXPECT_EQ(qmtest::RunCommand("kakasi -i utf8 -o utf8 -JH -KH -p < displays.txt", &out), 0)
      << "kakasi is in scripts/packages.txt";
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WordListReadings, AgreeWithKakasiOutsideTheListedExceptions) {
  const std::vector<Entry> words = ReadPairs(std::string(QM_SOURCE_DIR) + "/content/data/WordList/WordList.txt");
  const std::vector<Entry> exceptions = ReadPairs(std::string(QM_FIXTURE_DIR) + "/typing/reading_exceptions.txt");
  ASSERT_FALSE(words.empty());
  const std::vector<std::string> kakasi = Kakasi(words);
  // Pairing by index needs one output line per word.
  ASSERT_EQ(kakasi.size(), words.size());

  std::map<std::string, std::string> excepted;
  for (const Entry& e : exceptions) excepted[e.display] = e.reading;
  std::map<std::string, bool> exceptionUsed;
  for (size_t i = 0; i < words.size(); ++i) {
    const Entry& w = words[i];
    const bool agrees = std::regex_match(w.reading, ReadingPattern(kakasi[i]));
    auto ex = excepted.find(w.display);
    if (ex == excepted.end()) {
      EXPECT_TRUE(agrees) << "WordList.txt:" << w.lineNo << " " << w.display << "," << w.reading
                          << "  kakasi: " << kakasi[i];
      continue;
    }
    exceptionUsed[w.display] = true;
    EXPECT_EQ(ex->second, w.reading) << "the exception for " << w.display << " names another reading";
    // An exception is only kept while kakasi still disagrees with the list.
    EXPECT_FALSE(agrees) << "kakasi now agrees with " << w.display << ": drop its exception";
  }
  // An exception for a text no longer in the list fails here.
  for (const Entry& e : exceptions)
    EXPECT_TRUE(exceptionUsed[e.display]) << "reading_exceptions.txt:" << e.lineNo << " " << e.display << " is not in the list";
}

}  // namespace
