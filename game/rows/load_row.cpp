// The load screen in the scene switch. The title's pictures and music stay loaded under it;
// leaving for any scene but the title releases them too.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kLoadRow = {
    .scene = SCENE_LOAD,
    .init = [](int screenId, const GameConfig& config, int) {
      g_LoadScene.Init(screenId, config, &g_Session, &g_ItemDb, &g_Dungeon);
    },
    .release = [] {
      if (g_Scene != SCENE_TITLE) g_TitleScene.Release();
      g_LoadScene.Release();
    },
    .shutdown = [] { g_LoadScene.Release(); },
    .input = [] { g_LoadScene.ReadInput(); },
    .update = [] { g_LoadScene.Update(); },
    .sprites = [] { g_LoadScene.DrawSprites(); },
    .text = [] { g_LoadScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
