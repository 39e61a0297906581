#include "data/crypt_text_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/test_util.h"

namespace {

using Fields = std::vector<std::string>;

void WriteFile(const char* path, const std::vector<Fields>& records) { qmtest::WriteCryptFile(path, records); }

std::vector<Fields> ReadAll(const char* path) {
  CCryptTextFile f;
  f.Load(path);
  std::vector<Fields> out;
  Fields* fields = nullptr;
  while (f.ReadRecord(&fields) == 0) out.push_back(*fields);
  f.Close();
  return out;
}

std::string OpenSsl(const std::string& args) {
  std::string out;
  int rc = qmtest::RunCommand("openssl enc -camellia-128-ecb -nopad -K " QM_FILE_KEY_HEX " " + args, &out);
  EXPECT_EQ(rc, 0) << args;
  return out;
}

TEST(CryptTextFile, WrittenFileDecryptsWithOpenSslToZeroPaddedText) {
  qmtest::ScopedWorkDir dir;
  WriteFile("t.csv", {{"a", "b"}, {"123"}});
  EXPECT_EQ(qmtest::ReadBytes("t.csv").size(), 16u);
  EXPECT_EQ(OpenSsl("-d -in t.csv"), std::string("a,b\n123\n\0\0\0\0\0\0\0\0", 16));
}

TEST(CryptTextFile, FileEncryptedByOpenSslLoads) {
  qmtest::ScopedWorkDir dir;
  // The second block is padded with zeros by hand, as the game's writer does.
  const std::string text = "x,,y\nsecond line\n";
  qmtest::WriteBytes("plain", text + std::string(32 - text.size(), '\0'));
  OpenSsl("-e -in plain -out enc");
  EXPECT_EQ(ReadAll("enc"), (std::vector<Fields>{{"x", "", "y"}, {"second line"}, {""}}));
}

TEST(CryptTextFile, ExactlyTwoBlocksNeedNoTerminator) {
  qmtest::ScopedWorkDir dir;
  const std::string text(31, 'q');  // plus the line end: 32 bytes
  WriteFile("t", {{text}});
  EXPECT_EQ(qmtest::ReadBytes("t").size(), 32u);
  EXPECT_EQ(OpenSsl("-d -in t"), text + "\n");
  EXPECT_EQ(ReadAll("t"), (std::vector<Fields>{{text}, {""}}));
}

TEST(CryptTextFile, OneRecordLoadsAsTwoLines) {
  qmtest::ScopedWorkDir dir;
  WriteFile("t", {{"a", "b"}});
  CCryptTextFile f;
  f.Load("t");
  ASSERT_TRUE(f.is_open());
  Fields* fields = nullptr;
  ASSERT_EQ(f.ReadRecord(&fields), 0);
  EXPECT_EQ(*fields, (Fields{"a", "b"}));
  ASSERT_EQ(f.ReadRecord(&fields), 0);
  EXPECT_EQ(*fields, (Fields{""}));
  Fields* untouched = nullptr;
  EXPECT_EQ(f.ReadRecord(&untouched), -1);
  EXPECT_EQ(untouched, nullptr);
  EXPECT_TRUE(fields->empty());  // emptied by the last call
}

TEST(CryptTextFile, OddFilesLoadAsThePartsOfWholeBlocks) {
  qmtest::ScopedWorkDir dir;
  WriteFile("full", {{"abc", "de"}});
  const std::string full = qmtest::ReadBytes("full");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Fields> expected;
  } cases[] = {
      {"empty", "", {{""}}},
      {"under one block", full.substr(0, 15), {{""}}},
      {"partial last block ignored", full + full.substr(0, 7), {{"abc", "de"}, {""}}},
  };
  for (const Case& c : cases) {
    qmtest::WriteBytes(c.name, c.bytes);
    EXPECT_EQ(ReadAll(c.name), c.expected) << c.name;
  }
}

TEST(CryptTextFile, MissingFileLeavesStreamClosedAndNoLines) {
  qmtest::ScopedWorkDir dir;
  CCryptTextFile f;
  f.Load("Data\\nothing.csv");
  EXPECT_FALSE(f.is_open());
  EXPECT_TRUE(f.fail());
  Fields* fields = nullptr;
  EXPECT_EQ(f.ReadRecord(&fields), -1);
}

TEST(CryptTextFile, GamePathsMapToFolderCaseInsensitively) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteBytes("data/battle/.keep", "");
  WriteFile("data/battle/se.csv", {{"1", "hit.wav"}});
  EXPECT_EQ(ReadAll("Data\\Battle\\SE.csv").front(), (Fields{"1", "hit.wav"}));
}

TEST(CryptTextFile, CarriageReturnsStayInTheLine) {
  qmtest::ScopedWorkDir dir;
  WriteFile("t", {{"a\r"}});
  EXPECT_EQ(ReadAll("t").front(), (Fields{"a\r"}));
}

}  // namespace

// What the reader finds wrong with a file, before or while reading it. A file past the size
// bound is not read at all (its lines are those of a missing file); a wrong key's bytes are
// still given as lines.
TEST(CryptTextFile, RefusalsNameWhatIsWrongWithTheFile) {
  qmtest::ScopedWorkDir dir;
  using qm::FileRefusal;
  WriteFile("good", {{"剣士", "けんし"}, {"a", "b"}, {"third line"}});  // 16 bytes, then a second block
  const std::string good = qmtest::ReadBytes("good");
  qmtest::WriteBytes("other_key", qmtest::WithOtherKey(good));
  qmtest::WriteBytes("cut", good.substr(0, good.size() - 5));
  // Cut at the end of the first block: inside a line, and between the two bytes of 剣.
  WriteFile("long_line", {{"0123456789abcdef0123"}, {"b"}});
  qmtest::WriteBytes("cut_at_block", qmtest::ReadBytes("long_line").substr(0, 16));
  WriteFile("split_character", {{std::string(15, 'x') + "剣"}, {"b"}});
  qmtest::WriteBytes("cut_in_character", qmtest::ReadBytes("split_character").substr(0, 16));
  std::mt19937 random(31);
  std::string noise(256, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  qmtest::WriteBytes("random", noise);
  qmtest::WriteBytes("empty", "");
  std::filesystem::create_directory("folder");
  // Sparse files of the bound's size and one byte more: zeros, which decrypt to no text.
  for (const auto& [name, size] : {std::pair{"at_bound", CCryptTextFile::kMaxFileBytes},
                                   std::pair{"past_bound", CCryptTextFile::kMaxFileBytes + 1}}) {
    qmtest::WriteBytes(name, "");
    std::filesystem::resize_file(name, size);
  }
  const struct {
    const char* file;
    std::optional<FileRefusal> refusal;
    bool open;
  } cases[] = {
      {"good", std::nullopt, true},
      {"none", FileRefusal::kMissing, false},
      {"folder", FileRefusal::kUnreadable, false},
      {"empty", FileRefusal::kUnreadable, true},
      {"cut", FileRefusal::kUnreadable, true},
      {"cut_at_block", FileRefusal::kUnreadable, true},
      {"cut_in_character", FileRefusal::kUnreadable, true},
      {"other_key", FileRefusal::kWrongKey, true},
      {"random", FileRefusal::kWrongKey, true},
      {"at_bound", FileRefusal::kWrongKey, true},
      {"past_bound", FileRefusal::kTooLarge, false},
  };
  for (const auto& c : cases) {
    CCryptTextFile file;
    file.Load(c.file);
    EXPECT_EQ(file.Refusal(), c.refusal) << c.file;
    EXPECT_EQ(file.is_open(), c.open) << c.file;
    EXPECT_EQ(file.fail(), !c.open) << c.file;
    Fields* fields = nullptr;
    EXPECT_EQ(file.ReadRecord(&fields) == 0, c.open) << c.file;
  }
  // The whole blocks before the cut are read as before.
  EXPECT_EQ(ReadAll("cut"), (std::vector<Fields>{{"剣士", "けんし"}, {"a", "b"}, {""}}));
}

// The file is opened once, and its bytes are read from that open: were it judged on one open
// and read through another, a pipe put in its place between the two would keep the reader
// waiting in the second for good.
TEST(CryptTextFile, AFileIsReadThroughTheOneOpenItWasJudgedOn) {
  qmtest::ScopedWorkDir dir;
  WriteFile("t.csv", {{"a", "b"}});
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Closes are watched too: two opens in a row would be queued as one event.
  ASSERT_GE(::inotify_add_watch(watch, "t.csv", IN_OPEN | IN_CLOSE_NOWRITE), 0);
  EXPECT_EQ(ReadAll("t.csv"), (std::vector<Fields>{{"a", "b"}, {""}}));
  // The events were queued as the opens were made; each holds no name (the watch is on the file).
  inotify_event events[8];
  const ssize_t got = ::read(watch, events, sizeof events);
  ::close(watch);
  int opens = 0;
  for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof(inotify_event)); ++i) opens += (events[i].mask & IN_OPEN) != 0;
  EXPECT_EQ(opens, 1);
}

// Every shipped data file reads whole as text: none is named as refused.
TEST(CryptTextFile, EveryShippedDataFileReadsAsText) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(QM_BIN_DIR) + "/Data")) {
    if (!entry.is_regular_file()) continue;
    CCryptTextFile file;
    file.Load(entry.path().c_str());
    EXPECT_EQ(file.Refusal(), std::nullopt) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 20);
}
