// The dungeon scene's one object. In the dungeon and the tutorial it keeps the party's cell
// and facing, walks and turns the camera, fires the events of the cells it pushes against
// or arrives on, keeps the encounter gauge and covers the view with its pages.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/sprite_image.h"
#include "data/item_records.h"
#include "data/map_objects.h"
#include "data/player_data.h"

class CDungeon;
class CHelpBar;
class CItemDb;

enum MoveCommand {
  MOVE_NONE = -1,
  MOVE_FORWARD = 0,
  MOVE_BACK = 1,
  TURN_LEFT = 2,
  TURN_RIGHT = 3,
  STRAFE_LEFT = 4,
  STRAFE_RIGHT = 5,
  TURN_LEFT_FAST = 6,  // only queued, never read from a key
};

enum MotionState { MOTION_IDLE = 0, MOTION_MOVE = 1, MOTION_TURN = 2 };

enum DungeonPage {
  PAGE_NONE = 0,  // walking
  PAGE_ESCAPE_PROMPT = 1,
  PAGE_UP_PROMPT = 2,
  PAGE_DOWN_PROMPT = 3,
  PAGE_MENU = 4,
  PAGE_TREASURE = 5,
  PAGE_DOOR = 6,
};

// The dungeon menu's entries, in order.
enum DungeonMenuItem {
  MENU_FORMATION = 0,
  MENU_STATUS = 1,
  MENU_EQUIPMENT = 2,
  MENU_ITEMS = 3,
  MENU_TITLE = 4,
  MENU_BACK = 5,  // closes the menu; no dialog
};

// The cursor keys that ReadInput gives on a page (in `command`).
enum PageCursor { CURSOR_UP = 0, CURSOR_DOWN = 1, CURSOR_LEFT = 4, CURSOR_RIGHT = 5 };

enum TreasureMessage { TREASURE_LOCKED = 1, TREASURE_KEY_USED = 2, TREASURE_OPENED = 3, TREASURE_ALREADY_OPEN = 4 };
enum DoorMessage { DOOR_LOCKED = 1, DOOR_KEY_USED = 2, DOOR_OPENED = 3, DOOR_NO_KEYHOLE = 4 };

class CDungeonScene {
 public:
  // Reads this frame's keys; 1000 when the tutorial's walk is ended with F or Esc, else 0.
  int ReadInput(bool* showHelp);
  // One frame of walking, events and pages; nothing while the battle state is not 0.
  int Update(int* sceneRequest, CDungeon* dungeon, int battleState, int* dungeonHidden);
  void ExecuteMenuCommand(int* sceneRequest, CDungeon* dungeon, int* dungeonHidden);
  void ScanNeighbours(CDungeon* dungeon);
  void CheckBattleSpot(CDungeon* dungeon);
  void TurnToOpening(CDungeon* dungeon);
  void CheckEncounter();
  // The neighbour of the party's cell ahead, to the left, right and behind, clamped to the
  // grid (at the edge, the party's own cell).
  void CellAhead(int& x, int& y) const;
  void CellLeft(int& x, int& y) const;
  void CellRight(int& x, int& y) const;
  void CellBehind(int& x, int& y) const;
  void UpdateCamera();
  // dashBonus from the accessories worn in formation order (the last bonus above 0 wins).
  void ComputeDashBonus();

  // `partyRecord` is the game session's party, which the walk, the events and the menu change.
  void Init(GameConfig configuration, int screen, CItemDb* items, CHelpBar* help, int* sceneRequest,
            PlayerData* partyRecord);
  void Load();
  void DrawSprites(bool showHelp);
  void DrawText();
  void Release();

  float cameraPos[3] = {0.0f, 1000.0f, 0.0f};
  float cameraTarget[3] = {0.0f, 1000.0f, 0.0f};
  int cellX = 12, cellY = 23;
  int destX = 12, destY = 23;
  int facing = 0, destFacing = 0;
  int encounterPending = 0;
  int battleHold = 0;
  int light = 0;
  PlayerData* party = nullptr;  // the session's, from Init
  bool spotBattlePending = false;
  BattleSpotRecord* spotRecord = nullptr;  // into the dungeon's battleSpots
  unsigned char lightColour[4] = {255, 255, 255, 255};  // A, R, G, B
  float pitch = 0.0f, yaw = 0.0f;
  int dashBonus = 0;
  int dashHeld = 0;
  GameConfig config;
  int screenId = 0;
  CItemDb* itemDb = nullptr;
  CHelpBar* helpBar = nullptr;
  int* scene = nullptr;
  int keyCounts[256] = {};
  int holdFreshPress = 0;
  int motion = MOTION_IDLE;
  float moveSpeed = 0.0f, turnSpeed = 0.0f;
  int command = MOVE_NONE;
  int upStairsPrompt = 0, downStairsPrompt = 0;
  int steps = 0;
  int queueActive = 0;
  std::deque<int> commandQueue;
  int encounterRate = 10;
  int page = PAGE_NONE;
  int entryCount = 0;
  int entry = 0;
  int confirmPressed = 0;

  // Pictures, font and sounds.
  SpriteImage menuSprite, menu2Sprite, menu3Sprite, menu4Sprite, menu5Sprite, menu6Sprite, menu7Sprite, menu9Sprite;
  SpriteImage titleFrameSprite, shadeSprite, screenShadeSprite;
  SpriteImage faceSprites[3];
  SpriteImage edgeSprite, slotSprite, arrowSprite, hpGaugeSprite, expGaugeSprite, gaugeBackSprite;
  int font = 0;
  int stepSound = 0, backSound = 0, cursorSound = 0, warpSound = 0, confirmSound = 0, menuSound = 0, errorSound = 0,
      keySound = 0, healSound = 0;

  int lastScannedFloor = -1;
  std::vector<std::string> upTitle, escapeOptions, upOptions, downTitle, downOptions, menuOptions;
  MapObjectHead stairsRecord;
  TreasureBoxRecord treasureRecord;
  DoorRecord doorRecord;
  int menuRequest = 0;
  int subDialogOpen = 0;
  int treasureMessage = 0;
  int doorMessage = 0;

  // The menu's dialogs.
  int memberCursor = 0;
  std::vector<std::string> formationCommands, formationPlaces;
  std::vector<int> newOrder;
  int picked[6] = {0, 0, 0, 0, 0, 0};
  int equipMemberChosen = 0;
  int equipListOpen = 0;
  int equipCategory = 0;
  int listTop = 0, listRow = 0;
  std::vector<std::string> equipCategories;
  int listCount = 0;
  std::vector<InventoryEntry>* armorList = nullptr;
  int itemChosen = 0;
  int choice = 0;
  std::vector<std::string> escapeChoices;
  int itemUsed = 0;
  ItemRecord chosenItem;
  std::vector<std::string> titleChoices;

 private:
  enum TextColour { TEXT_WHITE, TEXT_RED, TEXT_GREEN, TEXT_BLUE };

  bool InTutorial() const;
  void Play(int sound) const;
  void StartCommand(CDungeon& dungeon);
  // A step toward direction d, when the neighbour there is open.
  void Step(CDungeon& dungeon, int d);
  void Arrive(CDungeon& dungeon);
  void Face(int destination, float speed);
  // What a push against the cell ahead opens or raises.
  void ForwardEvent(CDungeon& dungeon);
  void OpenTreasure(CDungeon& dungeon, int key);
  void OpenLockedDoor(CDungeon& dungeon, int key);
  void OpenPlainDoor(CDungeon& dungeon, int key);
  bool KeyAtHand(int keyId) const;

  // The pages' four steps; a confirm gives false when it left the dungeon or changed the
  // floor, which ends the frame's page work.
  bool ConfirmPage(int* sceneRequest, CDungeon* dungeon);
  // Moves the party to the stairs record's target on the floor `floorStep` away; false, with
  // the error sound, for a floor outside 1..4 or a target off the grid.
  bool TakeStairs(CDungeon* dungeon, int floorStep);
  // The steps are heard for a second, the game standing still, then the town is asked for.
  void LeaveForTown(int* sceneRequest);
  void MovePageCursor();
  void OpenRaisedPage(const CDungeon* dungeon);
  void GoBack(int* dungeonHidden);
  // The options of the open stairs prompt, or null.
  const std::vector<std::string>* PromptOptions() const;

  // The menu and its dialogs.
  int FormationSize() const;
  // The member index at a formation place, or -1.
  int MemberAt(int place) const;
  bool ConfirmMenu(int* sceneRequest);
  void MoveDialogCursor();
  void ScrollDialogList();
  void BackDialog();
  void ConfirmStatus();
  bool ConfirmTitle(int* sceneRequest);
  void ConfirmFormation();
  void MoveFormationCursor();
  // The next place from the cursor by `step` (1 or -1) that is no picked slot.
  int FormationPlaceAfter(int step) const;
  void ResetFormationDialog();
  void ConfirmEquipment();
  void EquipListRow();
  void MoveEquipmentCursor();
  void PrepareEquipList();
  void BackEquipment();
  bool ConfirmItems(int* sceneRequest);
  void MoveItemsCursor();
  void BackItems();

  // Drawing the pages.
  void DrawPanel(const SpriteImage& panel, float x, float y, float w, float h, bool darkShade) const;
  void DrawArrow(float x, float y) const;
  void DrawFace(int member, float x, float y) const;
  void DrawEdge(float x, float y) const;
  // The red back, then `gauge` over it cut to the share of value - low in high - low (empty when
  // that range is empty, never past either end).
  void DrawGauge(const SpriteImage& gauge, float x, float y, int value, int low, int high) const;
  void Write(float x, float y, const char* text, TextColour colour = TEXT_WHITE) const;
  // Centred on x by its length in bytes, `byteWidth` pixels a byte at 800 x 600.
  void WriteCentred(float x, float y, const char* text, TextColour colour = TEXT_WHITE, float byteWidth = 15) const;
  void DrawMessageText();
  void DrawPromptText();
  void DrawMenuSprites(bool showHelp);
  void DrawMenuText();
  void DrawFormationSprites();
  void DrawFormationText();
  void DrawStatusSprites();
  void DrawStatusText();
  void DrawEquipmentSprites();
  void DrawEquipmentText();
  void DrawEquipmentList(int member);
  void DrawItemsSprites();
  void DrawItemsText();
  void DrawTitleSprites();
  void DrawTitleText();
};
