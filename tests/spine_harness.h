// Runs the game in-process for the spine and scene tests: a temporary bin folder with the
// test pictures (or none), an optional Config.txt, the record backend and the virtual clock.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/easy3d/frame_record.h"
#include "platform/harness/run_options.h"
#include "tests/test_util.h"

namespace qmtest {

struct GameOptions {
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  bool withPictures = true;
  bool shippedFiles = false;  // the built Data and Material instead of the test pictures
  std::vector<std::string> config;  // Config.txt fields; empty = no file
  std::string inputScript;
  int frameLimit = 0;
  std::string screenshotDir;
  std::vector<int> screenshotFrames;
  int startScene = -1;  // QM_SCENE: start on this scene with the new party
  int startFloor = 1;   // QM_FLOOR
  // With shippedFiles: data files written in place of the shipped ones (game path ->
  // records), for fixture floors.
  std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> dataFiles;
};

class GameRun {
 public:
  explicit GameRun(const GameOptions& options = {});
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // One loop turn; false once WinMain would have returned.
  bool Turn();
  // Turns until `frames` more frames have run (or the game ended). False if it ended.
  bool RunFrames(int frames);
  // Turns until the pending messages are handled.
  void DrainMessages();
  bool ended() const { return ended_; }
  const std::string& folder() const { return dir_.path(); }

 private:
  ScopedWorkDir dir_;
  bool ended_ = false;
};

// The records of one frame (1 = the first).
std::vector<qm::e3d::DrawRecord> FrameRecords(int frame);
// The sprite draws of a frame whose picture path ends with `name`.
std::vector<qm::e3d::DrawRecord> SpriteDraws(int frame, const std::string& name);
// Picture paths (or ids as text) released before E3DBye.
std::vector<std::string> ReleasedBeforeBye();
// Runs frames until the given scene is active; false if it never came.
bool RunUntilScene(GameRun& game, int scene, int maxFrames = 400);

// A Config.txt record with the given frame-rate and screen fields, the rest defaults.
std::vector<std::string> ConfigFields(int frameRate, int screen);

}  // namespace qmtest
