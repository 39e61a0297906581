// How this run of the platform layer is set up: the video backend, the clock, a key script,
// screenshots and a frame limit, and for tests and screenshots the scene to start on. Read
// from the environment at first use (QM_VIDEO, QM_CLOCK, QM_INPUT, QM_SCREENSHOT,
// QM_SCREENSHOT_FRAMES, QM_FRAMES, QM_SCENE, QM_FLOOR); tests may change it before the game
// starts.
#pragma once

#include <string>
#include <vector>

namespace qm {

enum class VideoBackend { kGl, kRecord };

struct RunOptions {
  VideoBackend video = VideoBackend::kGl;
  bool virtualClock = false;
  std::string inputScript;            // key script file; empty = none
  std::string screenshotDir;          // folder for frame_NNNNN.png; empty = none
  std::vector<int> screenshotFrames;  // frame numbers (1 = the first frame)
  int frameLimit = 0;                 // close the window after this many frames; 0 = never
  bool keepRecords = false;           // the record backend keeps every frame's records, not only the current frame's
  int startScene = -1;                // a testing aid: the scene to start on; -1 = the logo
  int startFloor = 1;                 // the dungeon floor of that start
};

RunOptions& Options();
// Parses the QM_* variables into a fresh RunOptions.
RunOptions OptionsFromEnvironment();

}  // namespace qm
