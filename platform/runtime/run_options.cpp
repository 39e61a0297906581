/*
 * Builds the run options from QM_* environment variables. Options() builds them once, on its first
 * call, and keeps them in a static, so later changes to the environment are not seen.
 */
#include "platform/runtime/run_options.h"

#include <cstdlib>
#include <algorithm>
#include <sstream>
#include <string_view>

namespace qm {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

RunOptions OptionsFromEnvironment() {
  RunOptions options;
  // Any value but "record", including an unset variable, picks the GL backend.
  options.video = Env("QM_VIDEO") == "record" ? VideoBackend::kRecord : VideoBackend::kGl;
  options.virtualClock = Env("QM_CLOCK") == "virtual";
  options.inputScript = Env("QM_INPUT");
  options.screenshotDir = Env("QM_SCREENSHOT");
  std::stringstream frames(Env("QM_SCREENSHOT_FRAMES"));
  std::string item;
  // Comma-separated frame numbers. "10,x,-3,20" gives 10 and 20, because non-numbers read as 0 and
  // only positive frames are kept.
  while (std::getline(frames, item, ',')) {
    int frame = std::atoi(item.c_str());
    if (frame > 0) options.screenshotFrames.push_back(frame);
  }
  // A negative or non-numeric value gives 0.
  options.frameLimit = std::max(0, std::atoi(Env("QM_FRAMES").c_str()));
  // The start scene and floor change only when set. A set but non-numeric value gives 0.
  if (!Env("QM_SCENE").empty()) options.startScene = std::atoi(Env("QM_SCENE").c_str());
  if (!Env("QM_FLOOR").empty()) options.startFloor = std::atoi(Env("QM_FLOOR").c_str());
  return options;
}

RunOptions& Options() {
  static RunOptions options = OptionsFromEnvironment();
  return options;
}

}  // namespace qm
