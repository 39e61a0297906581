/*
 * Runs the game one turn at a time: a turn either handles one waiting window message or, when the
 * queue is empty, updates the scene, draws and paces a frame, then samples the mouse to drag the
 * window. A frame is drawn only once the scene switch has finished (g_Scene equals g_ActiveScene).
 * Its passes run in a fixed order: 3D, first sprite batch, its text, second sprite batch, its
 * text, then the FPS counter. The message kept in g_Message decides when the loop ends.
 */
#include "core/format_text.h"
#include "core/game_config.h"
#include "core/scene_id.h"
#include "game/game_main.h"
#include "game/main_globals.h"
#include "game/scene_switch.h"
#include "game/window_frame.h"
#include "platform/easy3d/easy3d.h"

namespace {

// A frame turn leaves this unchanged, so the result of RunLoopTurn keeps following the last
// message peeked.
MSG g_Message;

void DrawFrame() {
  E3DBeginScene(g_ScreenId, 0);
  Render3D();
  E3DBeginSprite();
  RenderSprites();
  E3DEndSprite();
  RenderText();
  E3DBeginSprite();
  RenderSprites2();
  E3DEndSprite();
  RenderText2();
  DrawFps();
  E3DEndScene();
  E3DPresent(g_ScreenId);
}

}  // namespace

void ResetFrameLoop() { g_Message = MSG{}; }

bool RunLoopTurn() {
  if (PeekMessageA(&g_Message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&g_Message);
    DispatchMessageA(&g_Message);
  } else {
    // The high bit of GetKeyState is set while F12 is held at this moment.
    if ((GetKeyState(VK_F12) & 0x8000) || g_Scene == SCENE_QUIT) {
      ShutdownGame();
      return false;
    }
    UpdateScene();
    if (g_Scene == g_ActiveScene) DrawFrame();
    // The target rate is 60 divided by frameStep, so a frameStep of 2 gives 30 frames a second.
    E3DWaitbyFPS(60 / g_Config.frameStep, &g_Fps);
    g_MouseDown = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) ? 1 : 0;
    GetCursorPos(&g_Cursor);
    RECT windowRect;
    GetWindowRect(g_hWnd, &windowRect);
    DragWindow(windowRect);
    // Stored after DragWindow, so the next frame measures movement from this frame's position.
    g_PrevCursor = g_Cursor;
  }
  return g_Message.message != WM_QUIT;
}

void DragWindow(const RECT& rect) {
  if (g_TitleButton != TITLE_BUTTON_NONE || g_MouseDown != 1) return;
  if (g_Cursor.x == g_PrevCursor.x && g_Cursor.y == g_PrevCursor.y) return;
  // A drag must begin within 30 pixels of the window's top edge.
  if (g_PrevCursor.y - rect.top >= 30) return;
  // The window follows the cursor's movement: with left 100 and the cursor moving from x 200 to x
  // 210, the new left is 110.
  SetWindowPos(g_hWnd, HWND_TOP, rect.left + g_Cursor.x - g_PrevCursor.x, rect.top + g_Cursor.y - g_PrevCursor.y, 0,
               0, SWP_NOSIZE);
}

int DrawFps() {
  if (g_Scene == SCENE_ENDING) return 0;
  char buffer[1024];
  FormatText(buffer, "FPS : %d", g_Fps);
  // In windowed mode the counter moves down by the title bar's height.
  float y = g_Config.fullScreen == 1 ? 10.0f : 10.0f + static_cast<float>(g_Config.titleBarHeight);
  E3DDrawText(D3DXVECTOR2(static_cast<float>(g_Config.width - 100), y), 1.0f, E3DCOLOR4UC{255, 255, 255, 255},
              buffer);
  return 0;
}
