// The logo in the scene switch: no input and no update, its whole logic runs in its sprite
// pass.
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"

constexpr SceneRoutines kLogoRow = {
    .scene = SCENE_LOGO,
    .init = [](int screenId, const GameConfig& config, int) { g_LogoScene.Init(screenId, config); },
    .release = [] { g_LogoScene.Release(); },
    .shutdown = [] { g_LogoScene.Release(); },
    .sprites = [] { g_LogoScene.Draw(); },
    .windowFrame = FrameBatch::kFirst,
};
