// The town in the scene switch. It takes the game session, which its saves write with the
// dungeon's progress; its sprite batch begins with the key guide and ends with the window frame.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kTownRow = {
    .scene = SCENE_TOWN,
    .init =
        [](int screenId, const GameConfig& config, int) {
          g_TownScene.Init(screenId, &g_Session, config, &g_ItemDb, &g_Dungeon);
        },
    .release = [] { g_TownScene.Release(); },
    .shutdown = [] { g_TownScene.Release(); },
    .input = [] { g_TownScene.ReadInput(); },
    .update = [] { g_TownScene.Update(&g_Dungeon.requestedFloor); },
    .sprites =
        [] {
          g_HelpBar.DrawTown(g_Session.showHelp);
          g_TownScene.DrawSprites();
        },
    .text = [] { g_TownScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
