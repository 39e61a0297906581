// The town's life cycle, its keys, and the frame's update: the main menu or the open
// submenu, then the back key.
#include "scenes/town_scene.h"

#include <algorithm>
#include <iterator>

#include "core/key_rules.h"
#include "data/game_session.h"
#include "data/player_data.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

namespace {

constexpr unsigned int kMusicMode = 0x1022130;
// These letter keys are read by their Win32 virtual-key codes, which for letters equal the
// uppercase character.
constexpr int kBackKey = 'F';
constexpr int kHelpKey = 'H';

}  // namespace

// Wraps the four member functions of one submenu in capture-free lambdas, so that kSubmenus can be
// a plain constant table.
#define TOWN_SUBMENU(update, back, sprites, text)                                   \
  {[](CTownScene& t, int* floor) { t.update(floor); }, [](CTownScene& t) { t.back(); }, \
   [](CTownScene& t) { t.sprites(); }, [](CTownScene& t) { t.text(); }}

// Update indexes this table by mainCursor, so row i must be the submenu for main menu entry i, in
// the same order as mainCaptions.
const CTownScene::Submenu CTownScene::kSubmenus[kTownMenuItems] = {
    TOWN_SUBMENU(UpdateFormation, BackFormation, DrawFormationSprites, DrawFormationText),
    TOWN_SUBMENU(UpdateStatus, BackClose, DrawStatusSprites, DrawStatusText),
    TOWN_SUBMENU(UpdateEquipment, BackEquipment, DrawEquipmentSprites, DrawEquipmentText),
    TOWN_SUBMENU(UpdateShop, BackShop, DrawShopSprites, DrawShopText),
    TOWN_SUBMENU(UpdateInn, BackClose, DrawInnSprites, DrawInnText),
    TOWN_SUBMENU(UpdateArea, BackClose, DrawAreaSprites, DrawAreaText),
    TOWN_SUBMENU(UpdateSave, BackSave, DrawSaveSprites, DrawSaveText),
    TOWN_SUBMENU(UpdateBackToTitle, BackClose, DrawBackToTitleSprites, DrawBackToTitleText),
};

#undef TOWN_SUBMENU

// Stores the collaborators, resets the cursors and open flags, fills the caption lists, then loads
// every resource. party is null when no session is given, and InnPrice, DeepestArea and the menu's
// refusal check for that case.
void CTownScene::Init(int screen, GameSession* gameSession, GameConfig configuration, CItemDb* items,
                      CDungeon* dungeonObject) {
  config = configuration;
  screenId = screen;
  session = gameSession;
  party = session != nullptr ? &session->party : nullptr;
  itemDb = items;
  dungeon = dungeonObject;

  direction = DIR_NONE;
  // bgmChannel is reset before Load, which starts the music only when that channel is not already
  // playing.
  bgmChannel = -1;
  mainCursor = submenuOpen = selectOpen = subCursor = listOpen = kindCursor = listScroll = 0;
  std::fill(std::begin(keyCounts), std::end(keyCounts), 0);
  newFormation.clear();
  areaCursor = 0;

  mainCaptions = {"隊列変更", "ステータス", "装備変更", "武器屋", "宿屋", "ダンジョン", "SAVE", "タイトルに戻る"};
  formationButtons = {"完　\n　了", "やり\n直し", "戻　\n　る"};
  positionLabels = {"前\n方", "中\n央", "後\n方", "待\n機"};
  equipKindCaptions = {"武器", "防具", "装飾品"};
  areaCaptions = {"エリア４", "エリア３", "エリア２", "エリア１", "　戻る　"};
  shopCategories = {"剣", "グローブ", "杖", "防具", "道具"};
  innChoices = {"泊まる", "泊まらない"};
  saveYesNo = {"はい", "いいえ"};
  titleYesNo = {"はい", "いいえ"};
  Load();
}

void CTownScene::Load() {
  E3DCreateBG(screenId, "Material\\Graphic\\Town\\Town.jpg", "", 0.0f, 0.0f, 0, 0.0f);

  struct SpriteFile {
    const char* path;
    int flag;
    int* id;
    PixelSize* size;  // null: the size is not read
    bool filtered;
  };
  // Each entry gives the file, the flag passed to E3DCreateSprite, where to store the sprite id,
  // where to store its pixel size if one is needed, and whether its texture filter is set; the
  // three faces share faceSize from the first.
  const SpriteFile sprites[] = {
      {"Material\\Graphic\\Player\\Chara0.bmp", 1, &faceSprites[0], &faceSize, true},
      {"Material\\Graphic\\Player\\Chara1.bmp", 1, &faceSprites[1], nullptr, true},
      {"Material\\Graphic\\Player\\Chara2.bmp", 1, &faceSprites[2], nullptr, true},
      {"Material\\Graphic\\Town\\edge1.png", 0, &edgeSprite, nullptr, false},
      {"Material\\Graphic\\Town\\Arrow.png", 0, &arrowSprite, &arrowSize, false},
      {"Material\\Graphic\\Player\\EXPGreen.png", 0, &expGaugeSprite, nullptr, true},
      {"Material\\Graphic\\Player\\HPYellow.png", 0, &hpGaugeSprite, &hpGaugeSize, true},
      {"Material\\Graphic\\Player\\HPRed.png", 0, &hpLowGaugeSprite, nullptr, true},
      {"Material\\Graphic\\Dungeon\\title_frame.png", 0, &titleFrameSprite, &titleFrameSize, true},
      {"Material\\Graphic\\Player\\background.bmp", 0, &shadeSprite, &shadeSize, false},
      {"Material\\Graphic\\Dungeon\\Menu2.png", 0, &frameSprites[0], &frameSizes[0], true},
      {"Material\\Graphic\\Dungeon\\Menu3.png", 0, &frameSprites[1], &frameSizes[1], true},
      {"Material\\Graphic\\Dungeon\\Menu4.png", 0, &frameSprites[2], &frameSizes[2], true},
      {"Material\\Graphic\\Dungeon\\Menu5.png", 0, &frameSprites[3], &frameSizes[3], true},
      {"Material\\Graphic\\Dungeon\\Menu6.png", 0, &frameSprites[4], &frameSizes[4], true},
      {"Material\\Graphic\\Dungeon\\Menu7.png", 0, &frameSprites[5], &frameSizes[5], true},
      {"Material\\Graphic\\Dungeon\\Menu8.png", 0, &frameSprites[6], &frameSizes[6], true},
      {"Material\\Graphic\\Dungeon\\Menu9.png", 0, &frameSprites[7], &frameSizes[7], true},
      {"Material\\Graphic\\Dungeon\\MenuBack.png", 0, &menuBackSprite, nullptr, true},
      {"Material\\Graphic\\Town\\SaveFrame.png", 0, &saveFrameSprite, &saveFrameSize, true},
  };
  // Every sprite is created in the first pass, so the later passes that read sizes and set filters
  // always see ids that are already filled in.
  for (const SpriteFile& f : sprites) E3DCreateSprite(f.path, f.flag, nullptr, f.id);
  for (const SpriteFile& f : sprites) {
    if (f.size) E3DGetSpriteSize(*f.id, &f.size->width, &f.size->height);
  }
  for (const SpriteFile& f : sprites) {
    if (f.filtered) E3DSetTextureMinMagFilter(screenId, -2, *f.id, 1, 1);
  }

  const float s = config.scaleY;
  // Both fonts scale their height and width with scaleY; menuFont is 17 wide at scale 1, the
  // per-character width that the inn and title layouts multiply by strlen.
  E3DCreateFont(static_cast<int>(25 * s), static_cast<int>(17 * s), 400, 0, 0, 0, "ＭＳ ゴシック", &menuFont);
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 600, 0, 0, 0, "ＭＳ ゴシック", &boldFont);

  // The town music is loaded and set to loop, but a new channel is started only when bgmChannel is
  // not playing.
  bgmSample = FSOUND_Sample_Load(0, "Material\\BGM\\Town.mp3", kMusicMode, 0, 0);
  if (!FSOUND_IsPlaying(bgmChannel)) {
    bgmChannel = FSOUND_PlaySoundEx(FSOUND_FREE, bgmSample, nullptr, 0);
    FSOUND_SetLoopMode(bgmChannel, FSOUND_LOOP_NORMAL);
  }

  E3DLoadSound("Material\\SE\\Dungeon\\Push1.wav", 0, 0, &confirmSound);
  E3DLoadSound("Material\\SE\\Dungeon\\Push2.wav", 0, 0, &backSound);
  E3DLoadSound("Material\\SE\\Dungeon\\Select.wav", 0, 0, &cursorSound);
  E3DLoadSound("Material\\SE\\Dungeon\\Empty.wav", 0, 0, &errorSound);
  E3DLoadSound("Material\\SE\\Battle\\Buy.wav", 0, 0, &buySound);
}

void CTownScene::ReadInput() {
  // The key counters are read once per frame. Confirm and back each accept two keys, and the help
  // key toggles the session's help flag whatever screen is open.
  E3DGetKeyboardCnt(keyCounts);
  direction = ReadDirection(keyCounts, config.frameStep);
  confirmPressed = KeyActsOnce(keyCounts[VK_SPACE]) || KeyActsOnce(keyCounts[VK_RETURN]) ? 1 : 0;
  backPressed = KeyActsOnce(keyCounts[kBackKey]) || KeyActsOnce(keyCounts[VK_ESCAPE]) ? 1 : 0;
  if (KeyActsOnce(keyCounts[kHelpKey])) {
    Play(confirmSound);
    if (session != nullptr) session->showHelp = !session->showHelp;
  }
}

// Either the main menu or the open submenu handles the frame's keys, never both; requestedFloor is
// passed only to the submenu updates.
void CTownScene::Update(int* requestedFloor) {
  if (!submenuOpen) {
    UpdateMainMenu();
  } else {
    kSubmenus[mainCursor].update(*this, requestedFloor);
  }
  // The back key also leaves a submenu opened in this very frame.
  if (backPressed && submenuOpen) {
    Play(backSound);
    // A submenu's back handler may close only one level, as BackEquipment and BackSave do, so the
    // submenu can stay open.
    kSubmenus[mainCursor].back(*this);
  }
}

void CTownScene::Release() {
  // Stops the music if it is playing, then frees the background and every sprite, font, music
  // sample and sound effect that Load created.
  if (FSOUND_IsPlaying(bgmChannel)) FSOUND_StopSound(bgmChannel);
  E3DDestroyBG(screenId);
  for (int id : faceSprites) E3DDestroySprite(id);
  for (int id : {arrowSprite, edgeSprite, expGaugeSprite, hpGaugeSprite, hpLowGaugeSprite, titleFrameSprite,
                 shadeSprite}) {
    E3DDestroySprite(id);
  }
  for (int id : frameSprites) E3DDestroySprite(id);
  E3DDestroySprite(menuBackSprite);
  E3DDestroySprite(saveFrameSprite);
  E3DDestroyFont(menuFont);
  E3DDestroyFont(boldFont);
  FSOUND_Sample_Free(bgmSample);
  bgmSample = nullptr;
  for (int id : {confirmSound, backSound, cursorSound, errorSound, buySound}) E3DDestroySound(id);
}

// Every sound effect in the town goes through here, with the same play arguments.
void CTownScene::Play(int sound) const { E3DPlaySound(sound, 0, 16384); }

void CTownScene::BackClose() { submenuOpen = 0; }

// The price of a night is the sum of all three members' levels, whether or not they are in the
// formation. For example, levels 5, 3 and 4 cost 12 gold; without a party the price is 0.
int CTownScene::InnPrice() const {
  if (!party) return 0;
  return party->members[0].level + party->members[1].level + party->members[2].level;
}

// Clamped to 1 to 4, so a record with floor 0 or beyond 4 still names a valid area; without a
// party the result is 1.
int CTownScene::DeepestArea() const {
  if (!party) return 1;
  return std::clamp(party->deepestFloor, 1, 4);
}
