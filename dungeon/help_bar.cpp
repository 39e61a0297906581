/*
 * Draws the key guide from one sheet picture. DrawRows picks a band of sheet rows through the UV
 * and stretches the whole sheet at scaleY pixels per sheet unit, so only the chosen band shows.
 * The Draw methods choose bands by screen and battle state. Init has to run first, because it
 * stores the config and party the drawing reads, then loads the sheet.
 */
#include "dungeon/help_bar.h"

#include "data/player_data.h"
#include "platform/easy3d/easy3d.h"

void CHelpBar::Init(int screen, GameConfig configuration, PlayerData* partyRecord) {
  screenId = screen;
  config = configuration;
  party = partyRecord;
  sheetUnitsWidth = 640.0f;
  sheetUnitsHeight = 240.0f;
  Load();
}

void CHelpBar::Load() { sheet.Load(screenId, "Material\\Graphic\\Help\\help.png"); }

void CHelpBar::DrawRows(float top, float bottom, float units, float x, float y, bool dimmed) {
  const float s = config.scaleY;
  // UVs are fractions of the sheet: rows 60 to 80 give v from 0.25 to about 0.333 of its 240
  // units.
  E3DSetSpriteUV(sheet.id, 0.0f, units / sheetUnitsWidth, top / sheetUnitsHeight, bottom / sheetUnitsHeight);
  E3DCOLOR4UC colour;
  if (dimmed) colour = E3DCOLOR4UC{255, 128, 128, 128};
  E3DSetSpriteARGB(sheet.id, colour);
  // Scaled as if the whole sheet were drawn at s pixels a sheet unit; the UV picks the piece.
  sheet.Draw(x, y, sheetUnitsWidth * s, sheetUnitsHeight * s);
}

void CHelpBar::DrawKeyButton(int mode, bool shown) {
  const float s = config.scaleY;
  // In a window the title bar's height is added so the button sits below the bar.
  float y = config.fullScreen == 1 ? 10 * s : 10 * s + static_cast<float>(config.titleBarHeight);
  float top = shown ? 20.0f : 0.0f;
  // Rows 20 to 40 hold the button for the guide shown, and rows 0 to 20 the button for it hidden.
  DrawRows(top, top + 20.0f, sheetUnitsWidth, 15 * s, y, !(mode == 0 || mode == 2));
}

void CHelpBar::DrawTown(bool shown) {
  DrawKeyButton(0, shown);
  if (!shown) return;
  DrawRows(40.0f, 60.0f, sheetUnitsWidth, 15 * config.scaleY, StripY(), false);
}

// The strip sits 30 scaled pixels above the bottom of the screen.
float CHelpBar::StripY() const { return static_cast<float>(config.height) - 30 * config.scaleY; }

void CHelpBar::DrawSkillIcons(float x) {
  const float s = config.scaleY;
  for (int i = 0; i < 4; ++i) {
    // Without a party, every icon is drawn dimmed.
    bool held = party && party->skillKeys[i];
    float top = 100.0f + 20.0f * static_cast<float>(i);
    // Each icon is 40 units wide and takes its own band from rows 100 to 180. Icons are spaced 45
    // scaled pixels apart, so key 2 sits at x + 90 s.
    DrawRows(top, top + 20.0f, 40.0f, x + 45 * static_cast<float>(i) * s, StripY(), !held);
  }
}

void CHelpBar::DrawDungeon(bool shown, int battleState, int dungeonHidden, float dashBonus, bool magicCharge) {
  DrawKeyButton(battleState, shown);
  if (!shown) return;
  const float s = config.scaleY;
  if (battleState == 0) {
    // While the dungeon is hidden, the town's strip (rows 40 to 60) is shown instead.
    if (dungeonHidden) {
      DrawRows(40.0f, 60.0f, sheetUnitsWidth, 15 * s, StripY(), false);
      return;
    }
    DrawRows(60.0f, 80.0f, sheetUnitsWidth, 15 * s, StripY(), false);
    // Any non-zero dash bonus adds the bonus band at 435 scaled pixels.
    if (dashBonus != 0) DrawRows(180.0f, 200.0f, sheetUnitsWidth, 435 * s, StripY(), false);
  } else if (battleState == 2) {
    DrawRows(80.0f, 100.0f, sheetUnitsWidth, 15, StripY(), false);
    if (magicCharge) DrawSkillIcons(615 * s);
  }
}

void CHelpBar::DrawTutorial(bool shown, int battleState, bool magicCharge, bool lastTurn) {
  if (!shown) return;
  const float s = config.scaleY;
  if (battleState == 0) {
    DrawRows(200.0f, 220.0f, sheetUnitsWidth, 15 * s, StripY(), false);
  } else if (battleState == 2) {
    // On the last turn the command band (rows 80 to 100) is used, with icons at 615 s; otherwise
    // rows 220 to 240 are used, with icons at 465 s.
    float top = lastTurn ? 80.0f : 220.0f;
    DrawRows(top, top + 20.0f, sheetUnitsWidth, 15, StripY(), false);
    if (magicCharge) DrawSkillIcons((lastTurn ? 615 : 465) * s);
  }
}
