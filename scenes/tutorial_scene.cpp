// The tutorial's start, resources, key reader and the helpers its handlers share.
#include "scenes/tutorial_scene.h"

#include <algorithm>

#include "battle/battle.h"
#include "core/key_rules.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

// One picture serves both as the background and as the cover of the fades.
constexpr char kCoverPath[] = "Material\\Graphic\\Tutorial\\background.bmp";
constexpr int kKeyI = 'I', kKeyK = 'K';

}  // namespace

void CTutorialScene::Init(int screen, GameConfig configuration, CBattle* battleObject, CDungeonScene* scene,
                          CMinimap* map, CHelpBar* help, int* request, CDungeon* dungeonObject) {
  screenId = screen;
  config = configuration;
  battle = battleObject;
  dungeonScene = scene;
  minimap = map;
  helpBar = help;
  sceneRequest = request;
  dungeon = dungeonObject;
  windowWidth = 700.0f;
  windowHeight = 200.0f;
  showHelp = true;
  dungeonHidden = 1;
  countPerChar = 4;
  textStep = 4;
  mode = TUTORIAL_TEXT;
  line = 0;
  // The tutorial always asks for floor 0.
  if (dungeon) dungeon->requestedFloor = 0;
  choiceShown = false;
  choiceCursor = 0;
  selectDone = false;
  fadeAlpha = 0;
  // Space or Enter ends an attack only after RunDying sets this flag.
  if (battle) battle->confirmEndsAttack = false;
  lastTurn = false;
  std::fill(std::begin(keyCounts), std::end(keyCounts), 0);
  Load();
}

void CTutorialScene::Load() {
  E3DCreateBG(screenId, kCoverPath, "", 0.0f, 0.0f, 1, 0.0f);
  windowSprite.Load(screenId, "Material\\Graphic\\Tutorial\\Menu12.png");
  windowBackSprite.Load(screenId, "Material\\Graphic\\Tutorial\\MenuBack3.png");
  guideSprite.Load(screenId, "Material\\Graphic\\Tutorial\\oneesan.PNG");
  arrowSprite.Load(screenId, "Material\\Graphic\\Tutorial\\Arrow.PNG");
  coverSprite.Load(screenId, kCoverPath);
  const float s = config.scaleY;
  // Font height and width scale with scaleY: 23×15 at 1.0, 46×30 at 2.0.
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  E3DLoadSound("Material\\SE\\Dungeon\\Select.wav", 0, 0, &cursorSound);
  ReadTutorialScript("Data\\Tutorial\\tutorial.txt", script);
}

void CTutorialScene::Release() {
  E3DDestroyBG(screenId);
  E3DDestroyFont(font);
  // The same five sprites Load creates.
  for (const SpriteImage* picture : {&windowSprite, &windowBackSprite, &guideSprite, &arrowSprite, &coverSprite})
    E3DDestroySprite(picture->id);
  E3DDestroySound(cursorSound);
}

void CTutorialScene::ReadInput() {
  // The mode picks exactly one key reader each frame.
  if (mode == TUTORIAL_TEXT) {
    E3DGetKeyboardCnt(keyCounts);
    confirmPressed = ConfirmActs(keyCounts) ? 1 : 0;
    if (choiceShown) {
      const int step = config.frameStep;
      // Up and down do the same thing because there are only two answers; either one flips the
      // cursor between 0 and 1.
      const bool up = KeyRepeats(keyCounts[kKeyI], step) || KeyRepeats(keyCounts[VK_UP], step);
      const bool down = KeyRepeats(keyCounts[kKeyK], step) || KeyRepeats(keyCounts[VK_DOWN], step);
      if (up || down) {
        E3DPlaySound(cursorSound, 0, 0x4000);
        choiceCursor = (choiceCursor + 1) % 2;
      }
    }
  } else if (mode == TUTORIAL_WALK) {
    // A box's or door's message waits for its confirm first: the walk does not end under it.
    if (dungeonScene && dungeonScene->ReadInput(&showHelp) == 1000 && dungeonScene->page == PAGE_NONE) {
      // The walk ends when the dungeon's reader returns 1000 with no page open. The line then
      // moves past "@DUNGEONMOVE" and the script's texts take the keys again.
      line += 1;
      mode = TUTORIAL_TEXT;
    }
  } else if (mode == TUTORIAL_BATTLE) {
    if (battle) battle->ReadInput(&showHelp);
  }
}

// A negative line also counts as past the end.
bool CTutorialScene::PastEnd() const { return line < 0 || line >= static_cast<int>(script.size()); }

const std::string& CTutorialScene::Field(size_t index) const {
  // A static empty string, so the returned reference stays valid after the call.
  static const std::string kNone;
  if (PastEnd()) return kNone;
  const std::vector<std::string>& record = script[static_cast<size_t>(line)];
  return index < record.size() ? record[index] : kNone;
}

// Always moves at least one line, so a current line holding `command` is never matched. When
// nothing matches, line stops at script.size(), which PastEnd reports as the end.
void CTutorialScene::SkipTo(const char* command) {
  const int count = static_cast<int>(script.size());
  do {
    line += 1;
  } while (line < count && script[static_cast<size_t>(line)][0] != command);
}
