#include "game/scene_switch.h"

#include "core/game_config.h"
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/main_globals.h"
#include "game/scene_table.h"

namespace {

using Routine = void (*)();

// The scene's routine of the pass; a sprite batch the scene closes with the window frame
// draws the frame after it, even when the routine has just asked for another scene.
int RunPass(Routine SceneRoutines::*pass, FrameBatch batch = FrameBatch::kNone) {
  if (g_Scene != g_ActiveScene) return 0;
  const SceneRoutines* row = FindScene(g_Scene);
  if (!row) return 0;
  if (row->*pass) (row->*pass)();
  if (batch != FrameBatch::kNone && row->windowFrame == batch) g_WindowFrame.Draw();
  return 0;
}

}  // namespace

int UpdateScene() {
  if (g_Scene != g_ActiveScene) {
    const int previous = g_ActiveScene;
    if (const SceneRoutines* old = FindScene(previous); old && old->release) old->release();
    if (const SceneRoutines* next = FindScene(g_Scene); next && next->init) next->init(g_ScreenId, g_Config, previous);
    g_ActiveScene = g_Scene;
  }
  const SceneRoutines* row = FindScene(g_Scene);
  if (!row) return 0;
  if (row->input && GetActiveWindow() == g_hWnd) row->input();
  if (row->update) row->update();
  return 0;
}

int Render3D() { return RunPass(&SceneRoutines::render3D); }
int RenderSprites() { return RunPass(&SceneRoutines::sprites, FrameBatch::kFirst); }
int RenderText() { return RunPass(&SceneRoutines::text); }
int RenderSprites2() { return RunPass(&SceneRoutines::sprites2, FrameBatch::kSecond); }
int RenderText2() { return RunPass(&SceneRoutines::text2); }
