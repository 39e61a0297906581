/*
 * Shuts the game down in order: the active scene's own shutdown, then the shared tables and the
 * window frame's and key guide's sprites, all before sound closes and E3DBye ends the kit. Last
 * come the timer period, a quit message for the loop and the cursor made visible again. Any
 * exception ends the remaining steps and is caught here, and the result is always 0.
 */
#include "core/scene_id.h"
#include "data/se_effect_table.h"
#include "dungeon/help_bar.h"
#include "game/game_main.h"
#include "game/global_objects.h"
#include "game/scene_table.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

int ShutdownGame() {
  try {
    if (const SceneRoutines* row = FindScene(g_ActiveScene); row && row->shutdown) row->shutdown();
    ReleaseEffectTable();
    ReleaseSeTable();
    E3DDestroySprite(g_WindowFrame.frame.id);
    E3DDestroySprite(g_WindowFrame.minimize.id);
    E3DDestroySprite(g_WindowFrame.close.id);
    E3DDestroySprite(g_HelpBar.sheet.id);
    FSOUND_Close();
    E3DBye();
    timeEndPeriod(1);
    PostQuitMessage(0);
    ShowCursor(TRUE);
  } catch (...) {
  }
  return 0;
}
