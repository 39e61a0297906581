// The new-game scene: the new party's three members side by side with the start and back
// buttons, and the kana grid on which a member is renamed.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/sprite_image.h"
#include "data/party_bounds.h"

class CDungeon;
class CItemDb;
struct FloorProgress;
struct PlayerData;

class CNewGameScene {
 public:
  // Keeps its arguments, loads its pictures and the new party (accessories sorted, only
  // skill key A).
  void Init(int screenId, GameConfig config, PlayerData* party, FloorProgress* progress, CItemDb* itemDb,
            CDungeon* dungeon);
  void Load();
  // Resets the party record, the floors' progress and the dungeon's objects, then reads
  // Data\Player\NewPlayer.csv into the party.
  void LoadNewPlayer();
  void ReadInput();
  void Update();
  void DrawSprites();
  void DrawText();
  void Release();

  // The page's places: the three members, then the two buttons.
  static constexpr int kStartButton = 3;
  static constexpr int kBackButton = 4;
  // The most bytes a name holds: eight two-byte characters, as a party or save file's name
  // is cut when read.
  static constexpr int kNameBytes = kMaxNameBytes;

  int screenId = 0;
  GameConfig config;
  int keyCounts[256] = {};
  int direction = -1;
  int confirmPressed = 0, backPressed = 0, deletePressed = 0;
  SpriteImage titlePicture;
  SpriteImage faces[3];
  SpriteImage selectionEdge;
  SpriteImage panelBack;
  SpriteImage caret;  // loaded and measured, never drawn
  SpriteImage upperFrame;
  SpriteImage lowerFrame;
  SpriteImage titleFrame;
  SpriteImage menuBack;
  SpriteImage kanaBoard;
  SpriteImage gridCursor;
  int confirmSound = 0, backSound = 0, cursorSound = 0, errorSound = 0;
  int font = 0;
  int pageCursor = 0;  // 0..2 a member, 3 start, 4 back
  int entryOpen = 0;
  std::string editName;  // CP932
  std::vector<std::string> classNames;  // the grid's characters come from scenes/name_grid
  int gridColumn = 0, gridRow = 0;
  int nameX = 0, nameY = 0;

  PlayerData* party = nullptr;
  FloorProgress* progress = nullptr;
  CItemDb* itemDb = nullptr;
  CDungeon* dungeon = nullptr;

 private:
  void UpdatePage();
  void UpdateEntry();
  void MoveGridCursor();
  void TypeCharacter();
  void DeleteCharacter();
  void Play(int sound) const;
  float SlotX(int slot) const;
};
