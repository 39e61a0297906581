// The tutorial: a script that runs over the real dungeon and the real battle. A guide talks
// in a message window, the player answers yes/no questions, walks the tutorial floor and
// fights a battle whose turns the script interrupts with explanations, and the script ends
// by returning to the title.
//
// The scene has no update. Its handlers each know a few commands and run once a frame at a
// fixed place of the passes: the 3D pass, both sprite batches and both text passes. Each
// looks at the current line and acts only on its own commands, so several handlers may act
// in one frame, each on the line as the ones before it left it.
#pragma once

#include <string>

#include "core/game_config.h"
#include "core/sprite_image.h"
#include "scenes/tutorial_script.h"

class CBattle;
class CDungeon;
class CDungeonScene;
class CHelpBar;
class CMinimap;

// Which key reader runs.
enum TutorialMode {
  TUTORIAL_TEXT = 0,    // the script's texts and questions
  TUTORIAL_WALK = 1,    // the dungeon's walking keys
  TUTORIAL_BATTLE = 2,  // the battle's keys
};

class CTutorialScene {
 public:
  void Init(int screenId, GameConfig config, CBattle* battle, CDungeonScene* dungeonScene, CMinimap* minimap,
            CHelpBar* helpBar, int* sceneRequest, CDungeon* dungeon);
  void Load();
  void ReadInput();
  void Release();

  // 3D pass.
  void RunDungeon();
  // First sprite batch, in this order.
  void RunDying();
  void RunLastTurn();
  void RunSelect();
  void RunBattle();
  void DrawDungeonOverlay();
  void RunTitle();
  void SkipLabel();
  void RunGoto();
  void RunGold();
  void RunReturn();
  // First text pass.
  void DrawBattleText();
  void DrawTitleText();
  // Second sprite batch (the window frame follows it).
  void RunFadeOut();
  void RunFadeIn();
  void RunWindow();
  void DrawGuide();
  // Second text pass.
  void DrawWindowText();
  void RunChoice();

  int screenId = 0;
  GameConfig config;
  CBattle* battle = nullptr;
  CDungeonScene* dungeonScene = nullptr;
  CDungeon* dungeon = nullptr;
  CMinimap* minimap = nullptr;
  CHelpBar* helpBar = nullptr;
  int* sceneRequest = nullptr;

  int keyCounts[256] = {};
  int mode = TUTORIAL_TEXT;
  int confirmPressed = 0;
  // The tutorial's own key-guide flag: the dungeon's and the battle's key readers get its
  // address and leave it alone here.
  bool showHelp = true;

  SpriteImage windowSprite;      // the window's frame
  SpriteImage windowBackSprite;  // the window's back
  SpriteImage guideSprite;       // the guide's portrait
  SpriteImage arrowSprite;       // the question's cursor
  SpriteImage coverSprite;       // the fade's cover
  float windowWidth = 700.0f;
  float windowHeight = 200.0f;
  int font = 0;
  int cursorSound = 0;

  TutorialScript script;
  int line = 0;
  int blockLines = 0;  // lines of the block being read, its start line included
  std::string text;    // the block or the question on show
  int textLimit = 0;   // the typewriter count at which `text` is complete
  int textCount = 0;
  int countPerChar = 4;
  int textStep = 4;  // counts a frame: 4, or 8 while hurried
  int dungeonHidden = 1;
  bool choiceShown = false;
  int choiceCursor = 0;  // 0 yes, 1 no
  bool selectDone = false;
  int fadeAlpha = 0;
  bool lastTurn = false;

 private:
  // The current line's field, empty when the line or the field does not exist.
  const std::string& Field(size_t index) const;
  const std::string& Command() const { return Field(0); }
  bool PastEnd() const;
  // Collects the block that starts at the current line up to `endCommand` into `text`.
  void CollectBlock(const char* endCommand);
  void StartText();
  void AdvanceText();
  bool TextComplete() const { return textCount >= textLimit; }
  void TypeAndDraw(float x, float y);
  // The block confirm of a title or message block ending in `endCommand`, then its text.
  void ShowBlock(const char* endCommand, float x, float y);
  void DrawWindow(bool withGuide);
  // Moves `line` to the first line after it whose first field is `command`, or past the end.
  void SkipTo(const char* command);
  // A title block loads floor 0 (while no battle runs) and puts the party on its start.
  void PlaceAtStart();
  // A battle interlude's start hands the keys to the script and its end back to the
  // battle; true at the end.
  bool RunInterlude(const char* startCommand, const char* endCommand);
};
