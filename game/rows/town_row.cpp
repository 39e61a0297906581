// The town in the scene switch. Its start fills the town context the save writer reads;
// its sprite batch begins with the key guide and ends with the window frame.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/town_context.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kTownRow = {
    .scene = SCENE_TOWN,
    .init =
        [](int screenId, const GameConfig& config, int) {
          g_TownContext = {screenId, &g_DungeonScene, &g_Dungeon, &g_ShowHelp, &g_DungeonScene.party.deepestFloor};
          g_TownScene.Init(screenId, &g_DungeonScene.party, config, &g_ItemDb, &g_TownContext);
        },
    .release = [] { g_TownScene.Release(); },
    .shutdown = [] { g_TownScene.Release(); },
    .input = [] { g_TownScene.ReadInput(); },
    .update = [] { g_TownScene.Update(&g_Dungeon.requestedFloor); },
    .sprites =
        [] {
          g_HelpBar.DrawTown();
          g_TownScene.DrawSprites();
        },
    .text = [] { g_TownScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
