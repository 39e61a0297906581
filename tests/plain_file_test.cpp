// What stands in a file's place without being a plain file (a pipe, a folder, a device) is
// refused by every reader of the game and of the settings program, and never opened: a pipe
// that nobody writes would keep its reader, and the frame loop with it, waiting for good.
#include "platform/plain_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

#include "data/crypt_text_file.h"
#include "launcher/settings/resource.h"
#include "platform/easy3d/easy3d.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/file_refusal.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "platform/mfc/dialog_driver.h"
#include "platform/mfc/window_state.h"
#include "tests/platform_3d_util.h"
#include "tests/scratch_dir.h"
#include "tests/test_util.h"

namespace {

namespace fs = std::filesystem;
using qm::FileRefusal;

// Runs `load` on a thread of its own and says whether it ended by itself. One that still
// waits after a while (a reader waiting in its open for a pipe's writer) is let go by the
// pipe being opened for writing and closed again, so that the test fails rather than hangs.
bool EndsWithoutWaiting(const std::function<void()>& load, const std::string& pipe) {
  std::future<void> done = std::async(std::launch::async, load);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0) ::close(writer);
  }
  return false;
}

void MakePipe(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

// The one judge of every reader: a plain file within the bound is read whole; anything else
// is named for what it is, and its bytes are none.
TEST(PlainFile, OnlyAPlainFileWithinTheBoundIsRead) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteBytes("plain", "abcdef");
  qmtest::WriteBytes("empty", "");
  fs::create_directory("folder");
  MakePipe(dir.path() + "/pipe");
  fs::create_symlink("/dev/zero", "device");  // endless bytes, were it read
  fs::create_symlink("plain", "link");
  fs::create_symlink("nowhere", "dangling");
  const struct {
    const char* file;
    std::size_t most;
    std::optional<FileRefusal> refusal;
    const char* bytes;
  } cases[] = {
      {"plain", 6, std::nullopt, "abcdef"},
      {"link", 6, std::nullopt, "abcdef"},  // a link to a plain file is read through
      {"empty", 0, std::nullopt, ""},
      {"plain", 5, FileRefusal::kTooLarge, ""},
      {"none", 6, FileRefusal::kMissing, ""},
      {"dangling", 6, FileRefusal::kMissing, ""},
      {"folder", 6, FileRefusal::kUnreadable, ""},
      {"pipe", 6, FileRefusal::kUnreadable, ""},
      {"device", 6, FileRefusal::kUnreadable, ""},
  };
  for (const auto& c : cases) {
    std::optional<FileRefusal> checked, read;
    std::string bytes = "left over";
    EXPECT_TRUE(EndsWithoutWaiting(
        [&] {
          checked = qm::PlainFileRefusal(c.file, c.most);
          read = qm::ReadPlainFile(c.file, c.most, &bytes);
        },
        dir.path() + "/pipe"))
        << c.file;
    EXPECT_EQ(checked, c.refusal) << c.file;
    EXPECT_EQ(read, c.refusal) << c.file;
    EXPECT_EQ(bytes, c.bytes) << c.file;
  }
}

// A pipe in the place of each kind of file the game opens: the load ends at once, the file
// is named once as unreadable, and what it would have given stands empty (a 1 x 1 sprite, a
// model that draws nothing, no sound). The settings program's pictures are named nowhere, as
// its Config.txt is not.
class PipeInAFilesPlace : public ::testing::Test {
 protected:
  void SetUp() override { qm3dtest::StartKit(qm::VideoBackend::kRecord, 800, 600); }
  void TearDown() override { qm::harness::End(); }
};

TEST_F(PipeInAFilesPlace, EveryReaderRefusesItWithoutWaiting) {
  qmtest::ScopedWorkDir dir;
  qm::mfc::SetResourceFolder(dir.path());
  const std::string model = std::string(QM_FIXTURE_DIR) + "/3d/child_first.sig";
  const struct {
    const char* kind;
    const char* path;
    std::function<void(const char* path)> load;
    bool named;
  } cases[] = {
      {"sprite", "Material/Graphic/Title/Title.png",
       [](const char* path) {
         int id = 0;
         E3DCreateSprite(path, 0, nullptr, &id);
         int w = 0, h = 0;
         E3DGetSpriteSize(id, &w, &h);
         EXPECT_EQ(w, 1);
         EXPECT_EQ(h, 1);
         E3DDestroySprite(id);
       },
       true},
      {"background", "Material/Graphic/Town/Town.jpg",
       [](const char* path) {
         E3DCreateBG(0, path, nullptr, 0, 0, 0, 0);
         E3DDestroyBG(0);
       },
       true},
      {"texture", "Material/Graphic/Dungeon/wall.bmp",
       [](const char* path) {
         int id = 0;
         E3DCreateTexture(path, 0, 0, &id);
         E3DDestroyTexture(id);
       },
       true},
      {"model", "Material/Graphic/Dungeon/wall.sig",
       [](const char* path) {
         int id = 0;
         EXPECT_EQ(E3DSigLoad(path, 0, 1.0f, &id), 1);
         E3DDestroyHandlerSet(id);
       },
       true},
      {"motion", "Material/Motion/walk.qua",
       [&model](const char* path) {
         int id = 0, motion = 0, last = 0;
         E3DSigLoad(model.c_str(), 0, 1.0f, &id);
         EXPECT_EQ(E3DAddMotion(id, path, 1.0f, &motion, &last), 1);
         E3DDestroyHandlerSet(id);
       },
       true},
      {"sound", "Material/SE/Title/Select.wav",
       [](const char* path) {
         int id = 0;
         E3DLoadSound(path, 0, 0, &id);
         E3DDestroySound(id);
       },
       true},
      {"music", "Material/BGM/Title.mp3",
       [](const char* path) {
         FSOUND_Init(44100, 32, 0);
         EXPECT_EQ(FSOUND_Sample_Load(FSOUND_FREE, path, 0, 0, 0), nullptr);
         FSOUND_Close();
       },
       true},
      {"encrypted text", "Data/Battle/SE.csv",
       [](const char* path) {
         CCryptTextFile file;
         file.Load(path);
         EXPECT_FALSE(file.is_open());
         file.ReportRefusal();
       },
       true},
      {"settings picture", "bin/Resource/bitmap130.png",
       [](const char*) { EXPECT_EQ(qm::mfc::LoadBitmapResource(IDB_LAUNCHER_PICTURE), nullptr); }, false},
  };
  for (const auto& c : cases) {
    MakePipe(c.path);
    qm::ForgetRefusedFiles();
    testing::internal::CaptureStderr();
    const bool ended = EndsWithoutWaiting([&] { c.load(c.path); }, c.path);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ended) << c.kind << " waited for the pipe's writer";
    EXPECT_EQ(err.substr(std::min(err.find("QuillmarchV2: "), err.size())),
              c.named ? "QuillmarchV2: " + std::string(c.path) + ": unreadable\n" : "")
        << c.kind;
  }
  qm::mfc::SetResourceFolder("");  // the program's own folder again
}

}  // namespace
