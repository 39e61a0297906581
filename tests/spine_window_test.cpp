// The drawn title bar: box hit tests, minimise, close, pushed pictures and dragging.
#include <gtest/gtest.h>

#include "core/scene_id.h"
#include "game/game_main.h"
#include "game/main_globals.h"
#include "game/window_frame.h"
#include "platform/harness/harness.h"
#include "tests/spine_harness.h"

namespace {

using qmtest::GameRun;

void Click(GameRun& game, POINT down, POINT up) {
  qm::harness::MoveCursor(down.x, down.y);
  qm::harness::ButtonDown();
  game.DrainMessages();
  qm::harness::MoveCursor(up.x, up.y);
  qm::harness::ButtonUp();
  game.DrainMessages();
}

struct ClickCase {
  POINT down, up;
  bool minimised, closed;
};

// The window is 800 pixels wide at (0, 0): minimise box x 753..768, close box 774..789,
// both y 8..23.
TEST(SpineWindow, BoxesActOnlyWhenPressedAndReleasedInside) {
  const ClickCase cases[] = {
      {{760, 15}, {760, 15}, true, false},   {{753, 8}, {768, 23}, true, false},
      {{752, 15}, {752, 15}, false, false},  {{760, 24}, {760, 24}, false, false},
      {{780, 15}, {780, 15}, false, true},   {{774, 23}, {789, 8}, false, true},
      {{780, 15}, {760, 15}, false, false},  {{760, 15}, {780, 15}, false, false},
      {{790, 15}, {790, 15}, false, false},  {{400, 300}, {780, 15}, false, false},
  };
  for (const ClickCase& c : cases) {
    GameRun game;
    ASSERT_TRUE(game.RunFrames(2));
    Click(game, c.down, c.up);
    EXPECT_EQ(qm::harness::WindowMinimized(), c.minimised) << c.down.x << "," << c.down.y;
    EXPECT_EQ(g_Scene == SCENE_QUIT, c.closed) << c.down.x << "," << c.down.y;
    EXPECT_EQ(g_TitleButton, TITLE_BUTTON_NONE);
    if (c.closed) {
      EXPECT_FALSE(game.Turn());  // the loop shuts down at its next turn
    }
  }
}

TEST(SpineWindow, HeldCloseBoxShowsThePushedPicture) {
  GameRun game;
  ASSERT_TRUE(game.RunFrames(2));
  qm::harness::MoveCursor(780, 15);
  qm::harness::ButtonDown();
  game.DrainMessages();
  ASSERT_TRUE(game.RunFrames(1));
  int frame = 3;
  EXPECT_EQ(qmtest::SpriteDraws(frame, "close_push.png").size(), 1u);
  EXPECT_EQ(qmtest::SpriteDraws(frame, "Title\\close.png").size(), 0u);
  EXPECT_EQ(qmtest::SpriteDraws(frame, "Title\\minimize.png").size(), 1u);
  // Held on a box, the window does not drag.
  qm::harness::MoveCursor(700, 15);
  ASSERT_TRUE(game.RunFrames(2));
  RECT rect;
  GetWindowRect(g_hWnd, &rect);
  EXPECT_EQ(rect.left, 0);
  // The button comes up outside the box: nothing happens, the push ends.
  qm::harness::ButtonUp();
  game.DrainMessages();
  EXPECT_EQ(g_TitleButton, TITLE_BUTTON_NONE);
  EXPECT_NE(g_Scene, SCENE_QUIT);
}

struct DragCase {
  int startX, startY;  // where the button goes down (screen pixels)
  bool moves;
};

TEST(SpineWindow, DragMovesTheWindowFromTheTop30Pixels) {
  const DragCase cases[] = {
      {100, 10, true}, {100, 29, true}, {100, 30, false}, {100, -5, true},  // above the window counts
      {-50, 10, true},                                                        // x is not tested
      {100, 300, false},
  };
  for (const DragCase& c : cases) {
    GameRun game;
    ASSERT_TRUE(game.RunFrames(2));
    qm::harness::MoveCursor(c.startX, c.startY);
    ASSERT_TRUE(game.RunFrames(1));  // the previous cursor is now the start
    qm::harness::ButtonDown();
    game.DrainMessages();
    qm::harness::MoveCursor(c.startX + 40, c.startY + 25);
    ASSERT_TRUE(game.RunFrames(1));
    RECT rect;
    GetWindowRect(g_hWnd, &rect);
    EXPECT_EQ(rect.left, c.moves ? 40 : 0) << c.startX << "," << c.startY;
    EXPECT_EQ(rect.top, c.moves ? 25 : 0) << c.startX << "," << c.startY;
    EXPECT_EQ(rect.right - rect.left, 800);
    qm::harness::ButtonUp();
    game.DrainMessages();
  }
}

TEST(SpineWindow, FrameAndTrackingSizeFollowTheConfiguredWidth) {
  struct SizeCase {
    int screen;
    const char* frame;
    int width;
  };
  for (const SizeCase& c : {SizeCase{0, "frame3_640.png", 640}, SizeCase{1, "frame3_800.png", 800},
                            SizeCase{2, "frame3_1024.png", 1024}}) {
    qmtest::GameOptions options;
    options.config = qmtest::ConfigFields(0, c.screen);
    GameRun game(options);
    ASSERT_TRUE(game.RunFrames(2));
    auto frame = qmtest::SpriteDraws(2, c.frame);
    ASSERT_EQ(frame.size(), 1u) << c.frame;
    EXPECT_FLOAT_EQ(frame[0].right, static_cast<float>(c.width));
    auto close = qmtest::SpriteDraws(2, "Title\\close.png");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_FLOAT_EQ(close[0].left, static_cast<float>(c.width - 26));
    EXPECT_FLOAT_EQ(close[0].right - close[0].left, 16.0f);
    MINMAXINFO info;
    WndProc(g_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, c.width);
    EXPECT_EQ(info.ptMaxTrackSize.y, c.width * 3 / 4);
  }
}

}  // namespace
