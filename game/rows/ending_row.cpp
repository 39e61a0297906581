// The ending in the scene switch: no update, its logic runs in its sprite pass and its
// return to the title in its text pass; the window frame closes the second sprite batch.
// The shutdown leaves its handles to the kit's and the music's own end.
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kEndingRow = {
    .scene = SCENE_ENDING,
    .init = [](int screenId, const GameConfig& config, int) {
      g_EndingScene.Init(screenId, config, &g_Session.party, &g_Scene);
    },
    .release = [] { g_EndingScene.Release(); },
    .input = [] { g_EndingScene.ReadInput(); },
    .sprites = [] { g_EndingScene.Update(); },
    .text = [] { g_EndingScene.DrawText(); },
    .windowFrame = FrameBatch::kSecond,
};
