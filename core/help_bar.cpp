/*
 * Draws rows of the help sheet as one sprite. Init stores the screen, the settings copy and the
 * party, then loads the sheet. Each draw picks rows by UV inside a 640 x 240 unit sheet, scaled by
 * the config's vertical scale.
 */
#include "core/help_bar.h"

#include "core/main_globals.h"
#include "platform/easy3d/easy3d.h"

void CHelpBar::Init(int screen, GameConfig configuration, PlayerData* partyRecord) {
  screenId = screen;
  config = configuration;
  party = partyRecord;
  sheetUnitsWidth = 640.0f;
  sheetUnitsHeight = 240.0f;
  Load();
}

void CHelpBar::Load() {
  E3DCreateSprite("Material\\Graphic\\Help\\help.png", 0, nullptr, &sheetSprite);
  E3DGetSpriteSize(sheetSprite, &sheetWidth, &sheetHeight);
  E3DSetTextureMinMagFilter(screenId, -2, sheetSprite, 1, 1);
}

void CHelpBar::DrawRows(float top, float bottom, float units, float x, float y, bool dimmed) {
  const float s = config.scaleY;
  // UV divides sheet units by the sheet's unit size, so rows 20 to 40 give V from 1/12 to 1/6.
  E3DSetSpriteUV(sheetSprite, 0.0f, units / sheetUnitsWidth, top / sheetUnitsHeight, bottom / sheetUnitsHeight);
  E3DCOLOR4UC colour;
  if (dimmed) colour = E3DCOLOR4UC{255, 128, 128, 128};
  E3DSetSpriteARGB(sheetSprite, colour);
  E3DRenderSprite(sheetSprite, sheetUnitsWidth / static_cast<float>(sheetWidth) * s,
                  sheetUnitsHeight / static_cast<float>(sheetHeight) * s, D3DXVECTOR3(x, y, 0.0f));
}

void CHelpBar::DrawKeyButton(int mode, bool shown) {
  const float s = config.scaleY;
  // Windowed, the button drops by the title bar's height; full screen, it sits 10 scaled units
  // from the top.
  float y = config.fullScreen == 1 ? 10 * s : 10 * s + static_cast<float>(config.titleBarHeight);
  float top = shown ? 20.0f : 0.0f;
  // Modes 0 and 2 draw the button undimmed, and every other mode dims it.
  DrawRows(top, top + 20.0f, sheetUnitsWidth, 15 * s, y, !(mode == 0 || mode == 2));
}

void CHelpBar::DrawTown() {
  DrawKeyButton(0, g_ShowHelp);
  if (!g_ShowHelp) return;
  const float s = config.scaleY;
  // The help row sits 30 scaled units above the configured height's bottom edge.
  DrawRows(40.0f, 60.0f, sheetUnitsWidth, 15 * s, static_cast<float>(config.height) - 30 * s, false);
}
