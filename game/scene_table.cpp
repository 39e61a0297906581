#include "game/scene_table.h"

#include "core/game_config.h"
#include "core/scene_id.h"
#include "game/global_objects.h"
#include "game/main_globals.h"
#include "scenes/logo_scene.h"
#include "scenes/title_scene.h"

namespace {

// SCENE_LOGO
void InitLogo(int) { g_LogoScene.Init(g_ScreenId, g_Config); }
void ReleaseLogo() { g_LogoScene.Release(); }
void DrawLogoSprites() {
  g_LogoScene.Draw();
  g_WindowFrame.Draw();
}

// SCENE_TITLE: leaving it releases nothing (its pictures and music stay for the new-game
// and load screens); the shutdown releases it unless F12 was pressed on it.
void InitTitle(int previousScene) { g_TitleScene.Init(g_ScreenId, g_Config, previousScene); }
void ShutdownTitle() {
  if (g_Scene != SCENE_TITLE) g_TitleScene.Release();
}
void ReadTitleInput() { g_TitleScene.ReadInput(); }
void UpdateTitle() { g_TitleScene.Update(); }
void DrawTitleSprites() {
  g_TitleScene.DrawSprites();
  g_WindowFrame.Draw();
}
void DrawTitleText() { g_TitleScene.DrawText(); }

constexpr SceneRoutines kScenes[] = {
    {SCENE_LOGO, InitLogo, ReleaseLogo, ReleaseLogo, nullptr, nullptr, nullptr, DrawLogoSprites, nullptr, nullptr,
     nullptr},
    {SCENE_TITLE, InitTitle, nullptr, ShutdownTitle, ReadTitleInput, UpdateTitle, nullptr, DrawTitleSprites,
     DrawTitleText, nullptr, nullptr},
};

}  // namespace

const SceneRoutines* FindScene(int scene) {
  for (const SceneRoutines& row : kScenes) {
    if (row.scene == scene) return &row;
  }
  return nullptr;
}
