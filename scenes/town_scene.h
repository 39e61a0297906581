// The town: the hub between expeditions. A main menu of eight entries, each opening a
// submenu (formation, status, equipment, shop, inn, dungeon area, save, back to the title);
// while a submenu is open the main menu stands still.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"
#include "core/scroll_list.h"
#include "data/save_files.h"

struct FSOUND_SAMPLE;
struct PlayerData;
struct InventoryEntry;
struct GameSession;
class CDungeon;
class CItemDb;

// The main-menu entries, in menu order.
enum TownMenuItem {
  TOWN_FORMATION = 0,
  TOWN_STATUS = 1,
  TOWN_EQUIPMENT = 2,
  TOWN_SHOP = 3,
  TOWN_INN = 4,
  TOWN_DUNGEON = 5,
  TOWN_SAVE = 6,
  TOWN_TITLE = 7,
};

constexpr int kTownMenuItems = 8;
// Rows a scrolling list of the equipment and shop screens shows at once.
constexpr int kTownListRows = kScrollListRows;
// Shop categories: swords, gloves, staves, armour, items.
constexpr int kShopCategories = 5;

// The colours of the town's texts.
enum TownColour { TOWN_WHITE, TOWN_RED, TOWN_LIGHT_RED, TOWN_GREEN, TOWN_CYAN, TOWN_GREY, TOWN_LIGHT_YELLOW };

// A picture's size in pixels as Easy3D reports it.
struct PixelSize {
  int width = 1;
  int height = 1;
};

class CTownScene {
 public:
  // The session gives the party, the key guide and what a save writes with the dungeon's
  // progress.
  void Init(int screenId, GameSession* session, GameConfig config, CItemDb* itemDb, CDungeon* dungeon);
  void Load();
  void ReadInput();
  // `requestedFloor` is where the area choice writes the floor to enter.
  void Update(int* requestedFloor);
  void DrawSprites();
  void DrawText();
  void Release();

  // Night price: the levels of all three members, whether in the formation or not.
  int InnPrice() const;
  // The deepest floor the area list offers, kept within 1..4.
  int DeepestArea() const;

  GameConfig config;
  PlayerData* party = nullptr;
  CItemDb* itemDb = nullptr;
  int keyCounts[256] = {};
  int direction = -1;
  int confirmPressed = 0;
  int submenuOpen = 0;
  int mainCursor = 0;
  int screenId = 0;
  int backPressed = 0;
  int faceSprites[3] = {};
  int arrowSprite = 0;
  int edgeSprite = 0;
  int expGaugeSprite = 0;
  int hpGaugeSprite = 0;
  int hpLowGaugeSprite = 0;
  int titleFrameSprite = 0;
  int shadeSprite = 0;
  int frameSprites[8] = {};  // window frames Menu2 to Menu9
  int menuBackSprite = 0;
  int saveFrameSprite = 0;
  int menuFont = 0;
  int boldFont = 0;
  int confirmSound = 0;
  int backSound = 0;
  int cursorSound = 0;
  int errorSound = 0;
  int buySound = 0;
  PixelSize faceSize;  // of face 0, used for all three
  PixelSize arrowSize;
  PixelSize titleFrameSize;
  PixelSize hpGaugeSize;
  PixelSize shadeSize;
  PixelSize frameSizes[8];
  PixelSize saveFrameSize;
  std::vector<std::string> mainCaptions;
  FSOUND_SAMPLE* bgmSample = nullptr;
  int bgmChannel = -1;
  // The order in which the formation, status and equipment screens show the members: the
  // formation first, then those on standby. In the formation submenu a placed member's
  // entry becomes -1.
  std::vector<int> memberOrder;
  int subCursor = 0;
  std::vector<std::string> formationButtons;
  std::vector<std::string> positionLabels;
  std::vector<int> newFormation;
  int areaCursor = 0;
  std::vector<std::string> areaCaptions;
  // Equipment and shop.
  int selectOpen = 0;
  int listOpen = 0;
  int kindCursor = 0;
  int listScroll = 0;
  int listRow = 0;
  std::vector<std::string> equipKindCaptions;
  int listCount = 0;
  std::vector<InventoryEntry>* armorList = nullptr;
  int shopNotOwnedCount = 0;
  int buyPromptOpen = 0;
  std::vector<std::string> shopCategories;
  int shopMessageShown = 0;
  std::string shopMessage;
  // Inn.
  int innTimer = 0;
  int innStayed = 0;
  int innNoGold = 0;
  std::vector<std::string> innChoices;
  std::vector<std::string> levelUpMessages;
  // Save.
  int saveSlot = 0;
  int overwritePromptOpen = 0;
  GameSession* session = nullptr;
  CDungeon* dungeon = nullptr;
  std::vector<SaveSlotInfo> slotInfos;
  std::vector<std::string> saveYesNo;
  int yesNoCursor = 0;  // shared by the purchase prompt, the inn, the overwrite prompt and the title dialog
  std::vector<std::string> titleYesNo;

 private:
  // What each submenu does in the update, on the back key and in the two draw passes.
  struct Submenu {
    void (*update)(CTownScene& town, int* requestedFloor);
    void (*back)(CTownScene& town);
    void (*sprites)(CTownScene& town);
    void (*text)(CTownScene& town);
  };
  static const Submenu kSubmenus[kTownMenuItems];

  void Play(int sound) const;
  void RebuildMemberOrder();
  // The member the equipment screen's second and third levels stand on.
  int EquipMember() const;

  void UpdateMainMenu();
  void UpdateFormation(int* requestedFloor);
  void UpdateStatus(int* requestedFloor);
  void UpdateEquipment(int* requestedFloor);
  void UpdateShop(int* requestedFloor);
  void UpdateInn(int* requestedFloor);
  void UpdateArea(int* requestedFloor);
  void UpdateSave(int* requestedFloor);
  void UpdateBackToTitle(int* requestedFloor);

  void BackFormation();
  void BackClose();
  void BackEquipment();
  void BackShop();
  void BackSave();

  // The six-row list of the equipment and shop screens.
  void ScrollList();
  void PrepareEquipList();
  void EquipEntry();
  void PrepareShopList();
  void ConfirmShopEntry();
  void ConfirmPurchase();
  void Stay();
  void SaveSlot();

  // Drawing, each screen's sprites and texts.
  // The menu back at half alpha under `frame`, both at one place and size.
  void DrawFramed(int frame, PixelSize size, float x, float y, float w, float h) const;
  void DrawBox(int frame, float x, float y, float w, float h) const;
  void DrawTitleBox() const;
  void DrawTitleText() const;
  void DrawGoldLine() const;
  void DrawArrow(float x, float y, float h = 20.0f) const;
  void DrawEdge(float x, float y) const;
  void DrawFace(int member, float x, float y) const;
  void DrawShadeBox(float x, float y) const;
  void DrawGauge(int fill, float x, float y, float fraction) const;
  void Text(int font, int x, int y, const char* text, TownColour colour) const;
  void CentredText(int font, float centre, float step, int y, const char* text, TownColour colour) const;

  void DrawMainMenuSprites();
  void DrawMainMenuText();
  void DrawFormationSprites();
  void DrawFormationText();
  void DrawStatusSprites();
  void DrawStatusText();
  void DrawEquipmentSprites();
  void DrawEquipmentText();
  void DrawShopSprites();
  void DrawShopText();
  void DrawInnSprites();
  void DrawInnText();
  void DrawAreaSprites();
  void DrawAreaText();
  void DrawSaveSprites();
  void DrawSaveText();
  void DrawBackToTitleSprites();
  void DrawBackToTitleText();

  void DrawEquipListText(int member);
  void DrawShopListText();
};
