// The new-game scene in the scene switch. The title's pictures and music stay loaded under
// it; leaving for any scene but the title releases them too. The shutdown leaves the
// scene's handles to the kit's own end.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kNewGameRow = {
    .scene = SCENE_NEWGAME,
    .init = [](int screenId, const GameConfig& config, int) {
      g_NewGameScene.Init(screenId, config, &g_Session.party, &g_ItemDb, &g_Dungeon);
    },
    .release = [] {
      if (g_Scene != SCENE_TITLE) g_TitleScene.Release();
      g_NewGameScene.Release();
    },
    .input = [] { g_NewGameScene.ReadInput(); },
    .update = [] { g_NewGameScene.Update(); },
    .sprites = [] { g_NewGameScene.DrawSprites(); },
    .text = [] { g_NewGameScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
