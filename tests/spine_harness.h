// Runs the game in-process for the spine and scene tests: a temporary bin folder with the
// test pictures (or none), an optional Config.txt, the record backend and the virtual clock.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/easy3d/frame_record.h"
#include "platform/runtime/run_options.h"
#include "tests/test_util.h"

namespace qmtest {

struct GameOptions {
  qm::VideoBackend video = qm::VideoBackend::kRecord;
  bool withPictures = true;
  bool shippedFiles = false;  // the built Data and Material instead of the test pictures; saves
                              // go to the run's own Data/Player
  std::vector<std::string> config;  // Config.txt fields; empty = no file
  std::string inputScript;
  int frameLimit = 0;
  std::string screenshotDir;
  std::vector<int> screenshotFrames;
  bool keepRecords = true;        // every frame's records, for FrameRecords of earlier frames
  std::string commandLine;        // what WinMain is given
  std::function<void()> prepare;  // runs in the game's folder, its files in place, before the start
  int startScene = -1;            // QM_SCENE: start on this scene with the new party
  int startFloor = 1;             // QM_FLOOR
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

// Taps a key and runs the frame in which it acts, after a frame without keys (two taps in
// a row would read as one held key). Tells whether the sound effect read from `soundPath`
// started in that frame.
bool Tap(GameRun& game, int key, const char* soundPath = nullptr);

// Runs one frame and writes its screenshot (gl backend) into the run's folder; returns the
// picture's path.
std::string ShootFrame(GameRun& game);

// The records of one frame (1 = the first).
std::vector<qm::e3d::DrawRecord> FrameRecords(int frame);
// The sprite draws of a frame whose picture path ends with `name`.
std::vector<qm::e3d::DrawRecord> SpriteDraws(int frame, const std::string& name);
// The text draws of a frame with exactly that (CP932) text.
std::vector<qm::e3d::DrawRecord> TextDraws(int frame, const std::string& text);

// A picture (by the end of its file name, ".png" or ".bmp") or a text, and where its top left
// is drawn.
struct DrawnAt {
  std::string what;
  float x, y;
};
// Each is drawn in the frame at that place (within 0.01 pixel), at one of its draws.
void ExpectDrawnAt(int frame, const std::vector<DrawnAt>& places, const std::string& label);

// Picture paths (or ids as text) released before E3DBye.
std::vector<std::string> ReleasedBeforeBye();
// Runs frames until the given scene is active; false if it never came.
bool RunUntilScene(GameRun& game, int scene, int maxFrames = 400);

// A Config.txt record with the given frame-rate and screen fields, the rest defaults.
std::vector<std::string> ConfigFields(int frameRate, int screen);

}  // namespace qmtest
