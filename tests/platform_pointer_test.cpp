// The game window fed with pointer events as X11 delivers them, under SDL's offscreen
// driver: each SDL mouse event comes right after the X event it was made from, and only the
// X event carries the pointer's place on the screen. Window coordinates of an event are
// taken against where the X server had the window when it made the event, which lags behind
// the game's own moves of the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include "core/scene_id.h"
#include "game/main_globals.h"
#include "game/window_frame.h"
#include "core/scene_id.h"
#include "platform/harness/harness.h"
#include "platform/win32/window_state.h"
#include "tests/spine_harness.h"
// Last: the X11 headers it brings define short macros (None, Bool) that others use as names.
#include <SDL_syswm.h>

namespace {

using qmtest::GameRun;

class XPointer {
 public:
  // Where the X server has the window when it makes the next events.
  POINT origin{0, 0};

  void Press(int x, int y) { Push(ButtonPress, SDL_MOUSEBUTTONDOWN, x, y); }
  void Release(int x, int y) { Push(ButtonRelease, SDL_MOUSEBUTTONUP, x, y); }
  void Move(int x, int y) { Push(MotionNotify, SDL_MOUSEMOTION, x, y); }

 private:
  void Push(int xType, Uint32 sdlType, int rootX, int rootY) {
    const int x = rootX - origin.x, y = rootY - origin.y;
    SDL_SysWMmsg msg{};
    SDL_VERSION(&msg.version);
    msg.subsystem = SDL_SYSWM_X11;
    XEvent& xe = msg.msg.x11.event;
    xe.type = xType;
    if (xType == MotionNotify) {
      xe.xmotion.x = x;
      xe.xmotion.y = y;
      xe.xmotion.x_root = rootX;
      xe.xmotion.y_root = rootY;
    } else {
      xe.xbutton.x = x;
      xe.xbutton.y = y;
      xe.xbutton.x_root = rootX;
      xe.xbutton.y_root = rootY;
      xe.xbutton.button = Button1;
    }
    SDL_Event wm{};
    wm.type = SDL_SYSWMEVENT;
    wm.syswm.msg = &msg;
    ASSERT_EQ(SDL_PushEvent(&wm), 1) << SDL_GetError();

    SDL_Event e{};
    e.type = sdlType;
    const Uint32 window = SDL_GetWindowID(qm::win32::SdlWindow(g_hWnd));
    if (sdlType == SDL_MOUSEMOTION) {
      e.motion.windowID = window;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = window;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
};

qmtest::GameOptions OnTheGlWindow() {
  qmtest::GameOptions options;
  options.video = qm::VideoBackend::kGl;
  return options;
}

POINT WindowAt() {
  RECT rect;
  GetWindowRect(g_hWnd, &rect);
  return POINT{rect.left, rect.top};
}

// Press and release arrive in one batch, as a quick click or a tap gives them: the
// messages keep the events' order, so the box acts.
TEST(PlatformPointer, AQuickClickOnABoxActs) {
  struct Case {
    POINT at;
    bool minimised, closed;
  };
  for (const Case& c : {Case{{760, 15}, true, false}, Case{{780, 15}, false, true}}) {
    GameRun game(OnTheGlWindow());
    ASSERT_TRUE(game.RunFrames(2));
    XPointer pointer;
    pointer.Press(c.at.x, c.at.y);
    pointer.Release(c.at.x, c.at.y);
    game.DrainMessages();
    EXPECT_EQ(qm::harness::WindowMinimized(), c.minimised) << c.at.x;
    EXPECT_EQ(g_Scene == SCENE_QUIT, c.closed) << c.at.x;
    EXPECT_EQ(g_TitleButton, TITLE_BUTTON_NONE);
  }
}

// Five drags out and back, each of whose events the server made before it had seen the
// previous frame's move: the window follows the pointer exactly and ends where it began.
TEST(PlatformPointer, DragsFollowThePointerExactly) {
  GameRun game(OnTheGlWindow());
  ASSERT_TRUE(game.RunFrames(2));
  const POINT start = WindowAt();
  XPointer pointer;
  POINT cursor{400, 10};
  pointer.Move(cursor.x, cursor.y);
  ASSERT_TRUE(game.RunFrames(1));
  pointer.Press(cursor.x, cursor.y);
  ASSERT_TRUE(game.RunFrames(1));
  const POINT steps[] = {{8, 6}, {8, 6}, {8, 4}, {-8, -4}, {-8, -6}, {-8, -6}};
  for (int drag = 0; drag < 5; ++drag) {
    POINT moved{0, 0};
    for (const POINT& step : steps) {
      const POINT before = WindowAt();
      cursor = POINT{cursor.x + step.x, cursor.y + step.y};
      pointer.Move(cursor.x, cursor.y);
      ASSERT_TRUE(game.RunFrames(1));
      moved = POINT{moved.x + step.x, moved.y + step.y};
      const POINT now = WindowAt();
      EXPECT_EQ(now.x - start.x, moved.x) << "drag " << drag;
      EXPECT_EQ(now.y - start.y, moved.y) << "drag " << drag;
      pointer.origin = before;  // the server catches up one frame late
    }
  }
  pointer.Release(cursor.x, cursor.y);
  game.DrainMessages();
  const POINT end = WindowAt();
  EXPECT_EQ(end.x, start.x);
  EXPECT_EQ(end.y, start.y);
}

}  // namespace
