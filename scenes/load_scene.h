// The load screen: the five save slots with their date, time and highest level; a slot
// that holds a save asks "ゲーム開始？" and, on yes, is loaded and the town follows.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/sprite_image.h"
#include "data/save_files.h"

class CDungeon;
class CItemDb;
struct GameSession;

class CLoadScene {
 public:
  // Keeps its arguments, loads its pictures, reads the five slot summaries and clears the
  // party's skill keys. A slot loads into the session and empties the dungeon's objects.
  void Init(int screenId, GameConfig config, GameSession* session, CItemDb* itemDb, CDungeon* dungeon);
  void Load();
  void ReadInput();
  void Update();
  void DrawSprites();
  void DrawText();
  void Release();

  int screenId = 0;
  GameConfig config;
  GameSession* session = nullptr;
  CItemDb* itemDb = nullptr;
  CDungeon* dungeon = nullptr;
  int keyCounts[256] = {};
  int direction = -1;  // -1 none, 0 up, 1 down
  int confirmPressed = 0, backPressed = 0;
  SpriteImage titlePicture;
  SpriteImage menuBack;
  SpriteImage arrow;
  SpriteImage saveFrame;
  SpriteImage promptFrame;
  SpriteImage headingFrame;
  int font = 0;
  int confirmSound = 0, backSound = 0, cursorSound = 0, errorSound = 0;
  int slotCursor = 0;
  int promptOpen = 0;
  std::vector<SaveSlotInfo> slots;
  std::vector<std::string> promptCaptions;
  int promptCursor = 0;  // 0 yes, 1 no

 private:
  bool SlotSaved(int slot) const;
  void Play(int sound) const;
  void Confirm();
};
