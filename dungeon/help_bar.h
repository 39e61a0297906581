// The key guide: a strip at the bottom of the screen naming what the keys do, and the key
// button at the top left telling whether the guide is on. Pieces of one sheet picture,
// addressed in sheet units (640 x 240, rows 20 high).
#pragma once

#include "core/game_config.h"
#include "core/sprite_image.h"

struct PlayerData;

class CHelpBar {
 public:
  void Init(int screenId, GameConfig config, PlayerData* party);
  void Load();
  // Mode 0 or 2: opaque; any other: dimmed.
  void DrawKeyButton(int mode, bool shown);
  void DrawTown(bool shown);
  // The dungeon's guide by battle state: 0 exploring, 2 command menu, others the button only.
  void DrawDungeon(bool shown, int battleState, int dungeonHidden, float dashBonus, bool magicCharge);
  // The tutorial's guide (no key button).
  void DrawTutorial(bool shown, int battleState, bool magicCharge, bool lastTurn);

  int screenId = 0;
  GameConfig config;
  PlayerData* party = nullptr;
  SpriteImage sheet;
  float sheetUnitsWidth = 640.0f;
  float sheetUnitsHeight = 240.0f;

 private:
  // Sheet rows [top, bottom) across `units` sheet units from the left, at (x, y).
  void DrawRows(float top, float bottom, float units, float x, float y, bool dimmed);
  // The four skill-key icons from x, opaque for the keys the party holds.
  void DrawSkillIcons(float x);
  float StripY() const;
};
