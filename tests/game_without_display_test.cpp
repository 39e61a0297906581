// The built game where its window cannot be shown: it says why in one line on stderr and
// ends with a failure status at once, rather than running on without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/test_util.h"

namespace {

// The lines of `text` that the game itself wrote (other libraries may add their own).
std::vector<std::string> GameLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("QuillmarchV2: ")) lines.push_back(line);
  return lines;
}

TEST(GameWithoutDisplay, SaysWhyInOneLineAndEndsWithAFailure) {
  const struct {
    const char* what;
    const char* environment;  // for env(1)
    const char* reason;
  } cases[] = {
      {"no display", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
       "no display to open the window on: DISPLAY is not set"},
      {"a display name nothing answers", "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000",
       "no display to open the window on: DISPLAY=:65000 does not answer"},
      {"a video driver without OpenGL", "SDL_VIDEODRIVER=dummy", "the window cannot be opened: "},
      {"no OpenGL 3.3", "SDL_VIDEODRIVER=offscreen MESA_GL_VERSION_OVERRIDE=3.0",
       "the window has no OpenGL 3.3 context: "},
  };
  const std::string dist = std::filesystem::path(QM_BIN_DIR).parent_path().string();
  for (const auto& c : cases) {
    std::string err;
    // timeout ends a game that runs on (status 124).
    const int status = qmtest::RunCommand("cd '" + dist + "' && env " + c.environment +
                                              " SDL_AUDIODRIVER=dummy timeout 30 ./bin/QuillmarchV2 kick 2>&1 >/dev/null",
                                          &err);
    EXPECT_EQ(status, 1) << c.what << "\n" << err;
    const std::vector<std::string> lines = GameLines(err);
    ASSERT_EQ(lines.size(), 1u) << c.what << "\n" << err;
    EXPECT_TRUE(lines[0].starts_with(std::string("QuillmarchV2: ") + c.reason)) << lines[0];
  }
}

// Through the start stub, as ./run.sh starts it: the stub reports a started game, and the
// game's line reaches the stderr both share.
TEST(GameWithoutDisplay, ThroughTheStartStubTheLineStillShows) {
  const std::string dist = std::filesystem::path(QM_BIN_DIR).parent_path().string();
  if (!std::filesystem::exists(dist + "/Starter")) GTEST_SKIP() << "no Starter built";
  std::string out;
  // The pipe ends when the game, which holds it too, has ended.
  qmtest::RunCommand("cd '" + dist +
                         "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "
                         "timeout 30 ./Starter 2>&1; echo \"stub $?\"",
                     &out);
  EXPECT_NE(out.find("stub 1\n"), std::string::npos) << out;
  EXPECT_EQ(GameLines(out), std::vector<std::string>{"QuillmarchV2: no display to open the window on: DISPLAY is not set"})
      << out;
}

}  // namespace
