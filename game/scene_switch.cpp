#include "game/scene_switch.h"

#include "core/scene_id.h"
#include "game/main_globals.h"
#include "game/scene_table.h"

namespace {

using Routine = void (*)();

int RunPass(Routine SceneRoutines::*pass) {
  if (g_Scene != g_ActiveScene) return 0;
  const SceneRoutines* row = FindScene(g_Scene);
  if (row && row->*pass) (row->*pass)();
  return 0;
}

}  // namespace

int UpdateScene() {
  if (g_Scene != g_ActiveScene) {
    const int previous = g_ActiveScene;
    if (const SceneRoutines* old = FindScene(previous); old && old->release) old->release();
    if (const SceneRoutines* next = FindScene(g_Scene); next && next->init) next->init(previous);
    g_ActiveScene = g_Scene;
  }
  const SceneRoutines* row = FindScene(g_Scene);
  if (!row) return 0;
  if (row->input && GetActiveWindow() == g_hWnd) row->input();
  if (row->update) row->update();
  return 0;
}

int Render3D() { return RunPass(&SceneRoutines::render3D); }
int RenderSprites() { return RunPass(&SceneRoutines::sprites); }
int RenderText() { return RunPass(&SceneRoutines::text); }
int RenderSprites2() { return RunPass(&SceneRoutines::sprites2); }
int RenderText2() { return RunPass(&SceneRoutines::text2); }
