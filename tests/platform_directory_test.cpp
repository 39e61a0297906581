// "kick" from a working folder of any depth: the game runs in the bin folder below it, with
// the pictures and data found there, however long the path.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/scene_id.h"
#include "platform/easy3d/kit_state.h"
#include "tests/spine_harness.h"
#include "tests/test_util.h"

namespace {

std::string WorkingFolder() {
  char* path = ::getcwd(nullptr, 0);
  std::string folder = path ? path : "";
  std::free(path);
  return folder;
}

// Folders of 200-character names, one in the other, entered one by one, until the working
// folder's path is longer than `length`; then a bin folder there with the game's files.
void GoDeep(std::size_t length) {
  const std::string name(200, 'q');
  while (WorkingFolder().size() <= length) {
    ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(name.c_str()), 0);
  }
  ASSERT_EQ(::mkdir("bin", 0755), 0);
  ASSERT_EQ(::symlink((std::string(QM_BIN_DIR) + "/Data").c_str(), "bin/Data"), 0);
  ASSERT_EQ(::symlink((std::string(QM_BIN_DIR) + "/Material").c_str(), "bin/Material"), 0);
}

bool Loaded(const std::string& ending, int width) {
  for (const auto& [file, picture] : qm::e3d::TheKit().pictures) {
    if (file.ends_with(ending)) return picture.width == width;
  }
  return false;
}

TEST(PlatformDirectory, KickFromADeepFolderRunsInTheBinBelowIt) {
  for (std::size_t length : {std::size_t{1100}, std::size_t{5000}}) {  // past the 1,024 buffer; past PATH_MAX
    std::string outer, deep;
    {
      qmtest::GameOptions options;
      options.withPictures = false;
      options.commandLine = "kick";
      options.prepare = [&] {
        outer = WorkingFolder();
        GoDeep(length);
        deep = WorkingFolder();
      };
      qmtest::GameRun game(options);
      ASSERT_FALSE(deep.empty());
      const std::string now = WorkingFolder();
      EXPECT_TRUE(now == deep + "/bin") << length << ": now in ..." << now.substr(now.size() > 40 ? now.size() - 40 : 0);
      ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE)) << length;
      // The title's picture from Material, and the effect sheets Data names, came from there.
      EXPECT_TRUE(Loaded("Graphic/Title/Title.png", 1216)) << length;
      int effects = 0;
      for (const auto& [file, picture] : qm::e3d::TheKit().pictures) {
        effects += file.find("Graphic/Effect/") != std::string::npos && picture.texture ? 1 : 0;
      }
      EXPECT_GT(effects, 0) << length;
    }
    // Deeper than the file system calls of the test helpers reach.
    qmtest::RunCommand("rm -rf '" + outer + "'");
  }
}

}  // namespace
