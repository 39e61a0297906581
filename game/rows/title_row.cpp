// The title in the scene switch. Leaving it releases nothing: its pictures and music stay
// for the new-game and load screens. The shutdown releases it unless F12 was pressed on it.
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kTitleRow = {
    .scene = SCENE_TITLE,
    .init = [](int screenId, const GameConfig& config, int previous) { g_TitleScene.Init(screenId, config, previous); },
    .shutdown = [] { if (g_Scene != SCENE_TITLE) g_TitleScene.Release(); },
    .input = [] { g_TitleScene.ReadInput(); },
    .update = [] { g_TitleScene.Update(); },
    .sprites = [] { g_TitleScene.DrawSprites(); },
    .text = [] { g_TitleScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
