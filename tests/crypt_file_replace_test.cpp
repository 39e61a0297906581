// A file replaced whole through its temporary file: a link planted in the temporary file's
// place is removed, never written through, for a slot's pair and for Config.txt alike; a pipe
// put there once it is written never keeps the replace waiting.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "data/crypt_file_replace.h"
#include "data/crypt_text_file.h"
#include "data/save_files.h"
#include "platform/file_replace_steps.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;

// The first record of an encrypted file, or nothing.
RecordFields FirstRecord(const char* path) {
  CCryptTextFile file;
  file.Load(path);
  RecordFields* fields = nullptr;
  return file.ReadRecord(&fields) == 0 ? *fields : RecordFields{};
}

TEST(CryptFileReplace, ALinkInPlaceOfTheTemporaryFileIsNeverFollowed) {
  qmtest::ScopedWorkDir dir;
  // A folder outside the game's, where the links point.
  std::string outside = (fs::temp_directory_path() / "qm-outside-XXXXXX").string();
  ASSERT_TRUE(::mkdtemp(outside.data()));
  const RecordFields summary = {"2025", "6", "7", "8", "9", "10", "11"};
  struct Case {
    const char* link;    // placed as a temporary file
    const char* target;  // in the outside folder
    bool targetExists;
    bool slot;  // the save of slot 0, else Config.txt
  };
  const Case cases[] = {
      {"Data/Player/SaveInfo0.csv.tmp", "planted", false, true},
      {"Data/Player/Save0.csv.tmp", "planted", false, true},
      {"Config.txt.tmp", "planted", false, false},
      {"Config.txt.tmp", "victim", true, false},
  };
  for (const Case& c : cases) {
    const std::string target = outside + "/" + c.target;
    const std::string what = std::string(c.link) + " -> " + c.target;
    fs::create_directories("Data/Player");
    if (c.targetExists) qmtest::WriteBytes(target, "keep");
    fs::create_symlink(target, c.link);
    if (c.slot)
      EXPECT_TRUE(WriteSaveSlot(0, {{"new"}, {"1"}}, summary)) << what;
    else
      EXPECT_TRUE(ReplaceCryptFile("Config.txt", {{"1", "2"}})) << what;

    if (c.targetExists)
      EXPECT_EQ(qmtest::ReadBytes(target), "keep") << what;
    else
      EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << what;
    for (const char* file : c.slot ? std::vector<const char*>{"Data/Player/Save0.csv", "Data/Player/SaveInfo0.csv"}
                                   : std::vector<const char*>{"Config.txt"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << what << ": " << file;
      EXPECT_FALSE(FirstRecord(file).empty()) << what << ": " << file;
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.link))) << what;
    fs::remove_all("Data");
    fs::remove("Config.txt");
    fs::remove(target);
  }
  fs::remove_all(outside);
}

// Swaps the temporary file for a pipe as it is about to be synced.
int PipeBeforeSync(const char* step, const char* gamePath) {
  if (std::strcmp(step, "sync") == 0 && std::strcmp(gamePath, "Config.txt.tmp") == 0) {
    ::unlink("Config.txt.tmp");
    ::mkfifo("Config.txt.tmp", 0600);
  }
  return 0;
}

TEST(CryptFileReplace, APipeInPlaceOfTheWrittenFileFailsTheReplaceWithoutWaiting) {
  qmtest::ScopedWorkDir dir;
  ASSERT_TRUE(ReplaceCryptFile("Config.txt", {{"old"}}));
  qm::SetReplaceStepHook(PipeBeforeSync);
  std::future<bool> replaced = std::async(std::launch::async, [] { return ReplaceCryptFile("Config.txt", {{"new"}}); });
  const bool ended = replaced.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Let a sync that waits for the pipe's writer go, so that the test fails rather than hangs.
  while (replaced.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open("Config.txt.tmp", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  qm::SetReplaceStepHook(nullptr);
  EXPECT_TRUE(ended) << "the sync waited for the pipe's writer";
  EXPECT_FALSE(replaced.get());
  EXPECT_EQ(FirstRecord("Config.txt"), RecordFields{"old"});
  EXPECT_FALSE(fs::exists(fs::symlink_status("Config.txt.tmp")));
}

}  // namespace
