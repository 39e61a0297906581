// The dungeon scene's start and end: start values, caption lists, camera, projection and
// light, then every picture, the font and the sounds; the release frees all of them, so
// nothing stays between two visits.
#include "dungeon/dungeon_scene.h"

#include <algorithm>

#include "platform/easy3d/easy3d_3d.h"

namespace {

// Relative paths with backslash separators, joined to each file name in Load.
const char kDungeonPictures[] = "Material\\Graphic\\Dungeon\\";
const char kPlayerPictures[] = "Material\\Graphic\\Player\\";

// A null sprite member stands for the next face in faceSprites. flag is passed unchanged as
// E3DCreateSprite's second argument, and filter says whether Load sets the texture filter.
struct Picture {
  SpriteImage CDungeonScene::*sprite;
  const char* folder;
  const char* file;
  int flag;
  bool filter;
};

// In the order they are created.
const Picture kPictures[] = {
    {&CDungeonScene::menuSprite, kDungeonPictures, "Menu.png", 0, true},
    {&CDungeonScene::menu2Sprite, kDungeonPictures, "Menu2.png", 0, true},
    {&CDungeonScene::menu3Sprite, kDungeonPictures, "Menu3.png", 0, true},
    {&CDungeonScene::menu4Sprite, kDungeonPictures, "Menu4.png", 0, true},
    {&CDungeonScene::menu5Sprite, kDungeonPictures, "Menu5.png", 0, true},
    {&CDungeonScene::menu6Sprite, kDungeonPictures, "Menu6.png", 0, true},
    {&CDungeonScene::menu7Sprite, kDungeonPictures, "Menu7.png", 0, true},
    {&CDungeonScene::menu9Sprite, kDungeonPictures, "Menu9.png", 0, true},
    {&CDungeonScene::titleFrameSprite, kDungeonPictures, "title_frame.png", 0, true},
    {&CDungeonScene::shadeSprite, kDungeonPictures, "MenuBack.png", 0, true},
    {&CDungeonScene::screenShadeSprite, kDungeonPictures, "MenuBack2.png", 0, true},
    {&CDungeonScene::arrowSprite, kDungeonPictures, "arrow3.png", 0, true},
    {nullptr, kPlayerPictures, "Chara0.bmp", 1, true},  // the three faces
    {nullptr, kPlayerPictures, "Chara1.bmp", 1, true},
    {nullptr, kPlayerPictures, "Chara2.bmp", 1, true},
    {&CDungeonScene::edgeSprite, kPlayerPictures, "edge1.png", 0, false},
    {&CDungeonScene::slotSprite, kPlayerPictures, "background.bmp", 0, false},
    {&CDungeonScene::expGaugeSprite, kPlayerPictures, "EXPGreen.png", 0, true},
    {&CDungeonScene::hpGaugeSprite, kPlayerPictures, "HPYellow.png", 0, true},
    {&CDungeonScene::gaugeBackSprite, kPlayerPictures, "HPRed.png", 0, true},
};

// The pictures whose size is read, in that order; the others share a size below.
SpriteImage CDungeonScene::* const kSized[] = {
    &CDungeonScene::menuSprite,  &CDungeonScene::screenShadeSprite, &CDungeonScene::menu3Sprite,
    &CDungeonScene::menu4Sprite, &CDungeonScene::menu5Sprite,       &CDungeonScene::menu6Sprite,
    &CDungeonScene::menu7Sprite, &CDungeonScene::menu9Sprite,       &CDungeonScene::hpGaugeSprite,
    &CDungeonScene::arrowSprite, nullptr /* the first face */,      &CDungeonScene::edgeSprite,
    &CDungeonScene::slotSprite,  &CDungeonScene::titleFrameSprite,
};

struct Sound {
  int CDungeonScene::*sound;
  const char* path;
};

const Sound kSounds[] = {
    {&CDungeonScene::stepSound, "Material\\SE\\Dungeon\\Step.wav"},
    {&CDungeonScene::backSound, "Material\\SE\\Dungeon\\Push2.wav"},
    {&CDungeonScene::cursorSound, "Material\\SE\\Dungeon\\Select.wav"},
    {&CDungeonScene::warpSound, "Material\\SE\\Dungeon\\Worp.wav"},
    {&CDungeonScene::confirmSound, "Material\\SE\\Dungeon\\Push1.wav"},
    {&CDungeonScene::menuSound, "Material\\SE\\Dungeon\\Open.wav"},
    {&CDungeonScene::errorSound, "Material\\SE\\Dungeon\\Empty.wav"},
    {&CDungeonScene::keySound, "Material\\SE\\Dungeon\\Key.wav"},
    {&CDungeonScene::healSound, "Material\\SE\\Dungeon\\power18.wav"},
};

}  // namespace

// Every walking, page and dialog value is reset, so nothing carries over from an earlier visit.
// party must be set before ComputeDashBonus, and config and screenId before Load, which uses
// scaleY and the screen.
void CDungeonScene::Init(GameConfig configuration, int screen, CItemDb* items, CHelpBar* help, int* sceneRequest,
                         PlayerData* partyRecord) {
  config = configuration;
  party = partyRecord;
  screenId = screen;
  itemDb = items;
  helpBar = help;
  scene = sceneRequest;

  // These are only starting values; Update moves the party to the dungeon's start while
  // placeAtStart is set.
  cellX = destX = 12;
  cellY = destY = 23;
  cameraPos[0] = cameraTarget[0] = -36000.0f;
  cameraPos[1] = cameraTarget[1] = 1000.0f;
  cameraPos[2] = cameraTarget[2] = 69000.0f;
  yaw = pitch = 0.0f;
  facing = destFacing = 0;
  // The light is set to full alpha and white.
  std::fill(std::begin(lightColour), std::end(lightColour), 255);
  command = MOVE_NONE;
  motion = MOTION_IDLE;
  moveSpeed = turnSpeed = 0.0f;
  upStairsPrompt = downStairsPrompt = 0;
  steps = 0;
  queueActive = 0;
  commandQueue.clear();
  battleHold = 0;
  page = PAGE_NONE;
  holdFreshPress = 0;
  spotBattlePending = false;
  spotRecord = nullptr;
  treasureMessage = 0;
  doorMessage = 0;
  menuRequest = 0;
  confirmPressed = 0;
  subDialogOpen = 0;
  dashHeld = 0;
  // Key counts are cleared so that keys held during the last visit do not count as held now.
  std::fill(std::begin(keyCounts), std::end(keyCounts), 0);
  encounterRate = 10;
  encounterPending = 0;
  // Since requestedFloor differs from -1, the first Update scans the neighbours again.
  lastScannedFloor = -1;
  memberCursor = 0;
  std::fill(std::begin(picked), std::end(picked), 0);
  equipMemberChosen = 0;

  formationCommands = {"完　\n　了", "やり\n直し", "戻　\n　る"};
  formationPlaces = {"前\n方", "中\n央", "後\n方", "待\n機"};
  newOrder.clear();

  // The engine camera and projection are set once here; UpdateCamera then places the camera at
  // cameraPos each frame.
  E3DSetCameraPos(D3DXVECTOR3(0.0f, 1000.0f, 0.0f));
  E3DSetCameraDeg(0.0f, 0.0f);
  E3DSetProjection(1000.0f, 80000.0f, 60.0f);
  // The light made here is destroyed in Release.
  E3DCreateLight(&light);

  escapeOptions = {"脱出する", "キャンセル"};
  upTitle = {"上り階段がある"};
  upOptions = {"階段を上る", "脱出する", "キャンセル"};
  downTitle = {"下り階段がある"};
  downOptions = {"階段を下りる", "脱出する", "キャンセル"};
  // The order must match DungeonMenuItem, from formation to back, because the menu cursor indexes
  // this list.
  menuOptions = {"隊列変更", "ステータス", "装備変更", "アイテム", "タイトルに戻る", "戻る"};
  equipCategories = {"武器", "防具", "装飾品"};
  escapeChoices = {"はい", "いいえ"};
  titleChoices = {"はい", "いいえ"};

  ComputeDashBonus();
  Load();
}

void CDungeonScene::Load() {
  int face = 0;
  // face restarts at 0 in each pass, so the three null entries map to faceSprites 0, 1 and 2 every
  // time.
  for (const Picture& p : kPictures) {
    SpriteImage& sprite = p.sprite ? this->*p.sprite : faceSprites[face++];
    const std::string path = std::string(p.folder) + p.file;
    E3DCreateSprite(path.c_str(), p.flag, nullptr, &sprite.id);
  }
  face = 0;
  for (const Picture& p : kPictures) {
    SpriteImage& sprite = p.sprite ? this->*p.sprite : faceSprites[face++];
    // Only the edge and slot pictures skip the texture filter.
    if (p.filter) E3DSetTextureMinMagFilter(screenId, -2, sprite.id, 1, 1);
  }
  // Sizes are read only after every sprite has been created. A null entry here means the first
  // face.
  for (SpriteImage CDungeonScene::*sized : kSized) {
    SpriteImage& sprite = sized ? this->*sized : faceSprites[0];
    E3DGetSpriteSize(sprite.id, &sprite.width, &sprite.height);
  }
  // Drawn with the sizes of their kin.
  auto sizeAs = [](SpriteImage& sprite, const SpriteImage& kin) {
    sprite.width = kin.width;
    sprite.height = kin.height;
  };
  // These copies must follow the size reads above, because they take their kin's width and height.
  sizeAs(menu2Sprite, menuSprite);
  sizeAs(shadeSprite, menuSprite);
  sizeAs(expGaugeSprite, hpGaugeSprite);
  sizeAs(gaugeBackSprite, hpGaugeSprite);
  sizeAs(faceSprites[1], faceSprites[0]);
  sizeAs(faceSprites[2], faceSprites[0]);

  const float s = config.scaleY;
  // The font is 23 x 15 scaled by scaleY, which matches WriteCentred's default of 15 pixels a
  // byte.
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  // Each sound handle is written straight into the member that the table points to.
  for (const Sound& sound : kSounds) E3DLoadSound(sound.path, 0, 0, &(this->*sound.sound));
}

void CDungeonScene::Release() {
  E3DDestroyLight(light);
  int face = 0;
  // Sprites are destroyed by walking the same table with the same face counter as Load, so each id
  // created there is freed.
  for (const Picture& p : kPictures) E3DDestroySprite((p.sprite ? this->*p.sprite : faceSprites[face++]).id);
  E3DDestroyFont(font);
  // Only the step sound is stopped before the sounds are destroyed.
  E3DStopSound(stepSound, 1);
  for (const Sound& sound : kSounds) E3DDestroySound(this->*sound.sound);
}
