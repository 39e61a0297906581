/*
 * Releases what the game holds at exit: the active scene's own resources first, then the tables,
 * sprites, sound and 3D library.
 */
#include "core/game_main.h"
#include "core/global_objects.h"
#include "core/main_globals.h"
#include "core/scene_table.h"
#include "data/se_effect_table.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

int ShutdownGame() {
  // A step that throws skips the steps after it, and 0 is still returned.
  try {
    if (const SceneRoutines* row = FindScene(g_ActiveScene); row && row->shutdown) row->shutdown();
    ReleaseEffectTable();
    ReleaseSeTable();
    E3DDestroySprite(g_WindowFrame.frameSprite);
    E3DDestroySprite(g_WindowFrame.minimizeSprite);
    E3DDestroySprite(g_WindowFrame.closeSprite);
    E3DDestroySprite(g_HelpBar.sheetSprite);
    FSOUND_Close();
    E3DBye();
    timeEndPeriod(1);
    PostQuitMessage(0);
    ShowCursor(TRUE);
  } catch (...) {
  }
  return 0;
}
