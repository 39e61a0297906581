// E3DInit, E3DBye and the frame calls.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/runtime/clock.h"
#include "platform/runtime/input_state.h"
#include "platform/runtime/run_options.h"
#include "platform/easy3d/kit_state.h"
#include "platform/easy3d/world_3d.h"
#include "platform/win32/window_state.h"

using namespace qm::e3d;

// Returns 0 on success and 1 on failure. The size comes from the window's outer rectangle; for
// example, left 100 and right 740 give a width of 640. The GL backend needs the window's SDL
// window, and any other video option records the draws instead. Audio is acquired only once a
// backend exists, and the screen id comes from the same NewId as every other object.
int E3DInit(HINSTANCE, HWND window, int, int, int, int, int, int, int* screenId) {
  Kit& k = TheKit();
  // A second init first ends the running session, so everything it held is released before the new
  // backend is made.
  if (Running()) E3DBye();
  RECT rect;
  if (!GetWindowRect(window, &rect)) return 1;
  k.width = rect.right - rect.left;
  k.height = rect.bottom - rect.top;
  if (qm::Options().video == qm::VideoBackend::kGl) {
    SDL_Window* sdl = qm::win32::SdlWindow(window);
    if (!sdl) return 1;
    k.backend = MakeGlBackend(sdl, k.width, k.height);
  } else {
    k.backend = MakeRecordBackend(k.width, k.height);
  }
  if (!k.backend) return 1;
  qm::audio::Acquire();
  if (!qm::Options().inputScript.empty()) qm::input::LoadScript(qm::Options().inputScript.c_str());
  k.screenId = NewId();
  if (screenId) *screenId = k.screenId;
  return 0;
}

// When nothing is running this does nothing and returns 0. Otherwise the backend is notified
// first, then the 3D world and the rest are released while it still exists, and only then is the
// backend dropped. Audio release pairs with the Acquire in E3DInit.
int E3DBye() {
  Kit& k = TheKit();
  if (!Running()) return 0;
  k.backend->NoteRelease(0, nullptr);
  Release3D();
  ReleaseAll();
  k.backend.reset();
  k.screenId = 0;
  qm::audio::Release();
  return 0;
}

int E3DBeginScene(int, int skipBackground) {
  if (!Running()) return 1;
  Kit& k = TheKit();
  BackgroundDraw bg;
  // The background is drawn only when one is set and the caller has not asked to skip it;
  // otherwise BeginScene gets null.
  bool withBackground = k.background.present && !skipBackground;
  if (withBackground) {
    bg.texture = k.background.texture;
    // bg lives only for this call, and its path points at the kit's own string rather than a copy.
    bg.path = &k.background.path;
    bg.u0 = k.background.u0;
    bg.u1 = k.background.u1;
    bg.v0 = k.background.v0;
    bg.v1 = k.background.v1;
  }
  k.backend->BeginScene(withBackground ? &bg : nullptr);
  return 0;
}

int E3DEndScene() {
  if (!Running()) return 1;
  TheKit().backend->EndScene();
  return 0;
}

int E3DPresent(int) {
  if (!Running()) return 1;
  const qm::RunOptions& o = qm::Options();
  // The frame being presented is numbered one past the clock's count. For example, a count of 9
  // gives frame 10, which is saved as "<dir>/frame_00010.png" when 10 is in screenshotFrames.
  int frame = qm::clock::FrameCount() + 1;
  if (!o.screenshotDir.empty() &&
      std::find(o.screenshotFrames.begin(), o.screenshotFrames.end(), frame) != o.screenshotFrames.end()) {
    std::error_code ignored;
    // A failure to create the directory is ignored, and Screenshot is still called.
    std::filesystem::create_directories(o.screenshotDir, ignored);
    char name[64];
    std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
    TheKit().backend->Screenshot(o.screenshotDir + name);
  }
  // The screenshot is taken before Present.
  TheKit().backend->Present();
  return 0;
}

int E3DWaitbyFPS(int fps, int* measuredFps) {
  int measured = qm::clock::WaitFrame(fps);
  if (measuredFps) *measuredFps = measured;
  int limit = qm::Options().frameLimit;
  // A limit of 0 or less turns this off. The test is equality, so the close message is posted only
  // at the frame that reaches the limit.
  if (limit > 0 && qm::clock::FrameCount() == limit) {
    // The frame limit closes the window as a user would.
    if (qm::win32::Window* w = qm::win32::MainWindow()) PostMessageA(w->handle, WM_CLOSE, 0, 0);
  }
  return 0;
}
