// The ending: a white flash over the town, the scripted epilogue with the party's portraits
// and names, a white fade, the staff roll rising over white, and the end picture with the
// copyright line; Space or Enter then returns to the title. The scene has no update of its
// own: its logic runs in its sprite pass (Update), its texts in its text pass.
#pragma once

#include <string>
#include <vector>

#include "core/game_config.h"

struct PlayerData;
struct FSOUND_SAMPLE;

class CEndingScene {
 public:
  struct PixelSize {
    int width = 1;
    int height = 1;
  };
  struct LayoutSize {
    float width = 0;
    float height = 0;
  };

  void Init(int screenId, GameConfig config, const PlayerData* party, int* scene);
  void Load();
  void ReadInput();
  // The sprite pass: the script's step and every sprite.
  void Update();
  // The text pass: page lines, names, staff lines, the notice, and the return to the title.
  void DrawText();
  void Release();

  int screenId = 0;
  GameConfig config;
  const PlayerData* party = nullptr;  // gives the members' names
  int* scene = nullptr;

  int keyCounts[256] = {};
  int confirmPressed = 0;

  int backgroundSprite = -1;  // the picture now behind the text: the town, later the ending
  int townSprite = -1, endingSprite = -1;
  int faceSprite[3] = {-1, -1, -1};
  int flashSprite = -1;    // white
  int overlaySprite = -1;  // black, the fade overlay
  int endSprite = -1;
  PixelSize faceSize;  // of the first portrait, used for all three
  PixelSize flashSize, overlaySize, backgroundSize, townSize, endingSize, endSize;

  FSOUND_SAMPLE* townSample = nullptr;
  FSOUND_SAMPLE* fieldSample = nullptr;
  int bgmChannel = -1;
  int startSound = -1;
  int font = -1;

  int startFlash = 0;  // alpha of the opening flash, 255 down to 0

  std::vector<std::string> scriptLines;
  int maxLineLength = 0;  // bytes of the longest text line of the script
  int posOffset = 0;      // the text block's extra offset in rows (@POS)
  int lineTimer = 0;      // frame steps left on the current script line
  int textAlpha = 0;      // alpha of the newest page line and of the fade overlay
  unsigned int scriptIndex = 0;

  std::vector<std::string> pageLines;  // the text lines now shown

  std::vector<std::string> staffLines;
  std::vector<float> staffLineY;  // screen y of each text line
  std::vector<std::string> pictureLines;
  std::vector<int> pictureSprites;
  std::vector<LayoutSize> pictureSize;       // drawn size, layout pixels
  std::vector<LayoutSize> picturePixelSize;  // the picture's own size
  std::vector<float> pictureY;               // screen y of each picture

  int endFade = 0;    // alpha of the white fade after the script
  int logoAlpha = 0;  // alpha of the end picture and the notice

  int facesShown = 0;  // 0..3
  int faceAlpha = 0;   // alpha of the portrait fading in

 private:
  bool ScriptRunning() const { return scriptIndex < scriptLines.size(); }
  // The roll has left the top: its last text line and its last picture are gone.
  bool RollPassed() const;
  void RunScriptLine(const std::string& line);
  void DrawFullScreen(int sprite, PixelSize size, int alpha) const;
  // The text block's left edge and top, and the place of portrait k below the page lines.
  float BlockLeft() const;
  float BlockTop() const;
  float PortraitY(int member) const;
  void DrawPortrait(int member, int alpha) const;
  void DrawName(int member, int alpha) const;
};
