/*
 * Sets g_ActiveScene to -1, which differs from SCENE_LOGO, so the first UpdateScene runs the
 * logo's init. Everything after E3DInit needs the screen id it returns, so that call must succeed
 * first. The table media kit is installed before the tables load because they draw their pictures
 * and sounds through it. Sound opens before the volumes are applied.
 */
#include "core/game_config.h"
#include "core/genrand.h"
#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "game/game_main.h"
#include "game/global_objects.h"
#include "game/load_tables.h"
#include "game/main_globals.h"
#include "game/table_media_kit.h"
#include "platform/audio_levels.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

int InitGame(HINSTANCE instance) {
  g_Scene = SCENE_LOGO;
  g_ActiveScene = -1;
  g_Session.showHelp = false;
  g_TitleButton = TITLE_BUTTON_NONE;
  // No drawing kit (the window has no OpenGL context): the game cannot run.
  if (E3DInit(instance, g_hWnd, 0, 16, 0, 1, 1, 1, &g_ScreenId) != 0) return 1;
  InstallTableMediaKit();
  LoadGameTables(g_ScreenId);
  g_WindowFrame.Init(g_ScreenId, g_Config, &g_TitleButton);
  g_HelpBar.Init(g_ScreenId, g_Config, &g_Session.party);
  // Seeded from the millisecond clock, so each run draws differently.
  InitGenrand(timeGetTime());
  FSOUND_Init(32000, 64, 0);
  ApplyAudioSettings();
  return 0;
}

void ApplyAudioSettings() {
  qm::audio::SetLevel(qm::audio::Group::kMusic, g_Config.bgmOn != 0, g_Config.bgmVolume);
  qm::audio::SetLevel(qm::audio::Group::kEffects, g_Config.seOn != 0, g_Config.seVolume);
}
