// The start stub, run as the player runs it: from the folder that holds bin/ it starts the
// game there with "kick"; from anywhere else it starts nothing and exits with 0.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/launcher_test_util.h"
#include "tests/test_util.h"

namespace {

TEST(Starter, StartsTheGameInBinWithKick) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteGameStandIn(dir.path() + "/bin/QuillmarchV2");
  qmtest::ChildProcess starter({qmtest::DistDir() + "/Starter"}, dir.path());
  int code = -1;
  ASSERT_TRUE(starter.Wait(10, &code));
  EXPECT_EQ(code, 1);
  // The game runs in the stub's folder with "kick" as its one argument.
  EXPECT_EQ(qmtest::WaitForFile(dir.path() + "/started.txt", 10), dir.path() + "\n1\nkick\n");
}

TEST(Starter, WithoutARunnableGameStartsNothingAndExitsWithZero) {
  const struct {
    const char* what;
    const char* file;  // written below the folder, or null
    bool executable;
  } cases[] = {
      {"no bin folder", nullptr, false},
      {"the game beside the stub, not in bin", "QuillmarchV2", true},
      {"a game file that cannot be run", "bin/QuillmarchV2", false},
  };
  for (const auto& c : cases) {
    qmtest::ScopedWorkDir dir;
    if (c.file) {
      qmtest::WriteGameStandIn(dir.path() + "/" + c.file);
      if (!c.executable) std::filesystem::permissions(dir.path() + "/" + c.file, std::filesystem::perms::owner_read);
    }
    qmtest::ChildProcess starter({qmtest::DistDir() + "/Starter"}, dir.path());
    int code = -1;
    ASSERT_TRUE(starter.Wait(10, &code)) << c.what;
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/started.txt")) << c.what;
  }
}

}  // namespace
