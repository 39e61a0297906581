/*
 * Plays the ending in stages: a flash fading off the town picture, the epilogue script line by
 * line, a fade into the flash picture, the staff roll scrolling up, and then the end picture with
 * a notice, after which confirm returns to the title. Init resets the counters and calls Load,
 * which makes every sprite, sample and font and reads both data files. Update draws the sprites
 * and advances the stages; DrawText draws the text, and it also moves the text roll and raises
 * logoAlpha.
 */
#include "scenes/ending_scene.h"

#include <algorithm>

#include "core/key_rules.h"
#include "core/parse_int.h"
#include "core/scene_id.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"
#include "scenes/ending_files.h"

namespace {

// Frame steps of one script line.
constexpr int kLineSteps = 60;
// Shown under the end picture; single-byte characters only.
constexpr char kCopyrightNotice[] = "(C) 2026 Quillmarch V2 for Linux Team";

const E3DCOLOR4UC kOpaqueWhite{255, 255, 255, 255};

// Colours are given alpha first, then red, green and blue.
E3DCOLOR4UC White(int alpha) { return E3DCOLOR4UC{alpha, 255, 255, 255}; }

// A text position in whole pixels; a block moved far off the screen by the data stays a
// valid int.
LONG Pixel(float value) { return static_cast<LONG>(std::clamp(value, -1.0e9f, 1.0e9f)); }

void MakeSprite(const char* path, int flag, int& sprite, CEndingScene::PixelSize* size) {
  E3DCreateSprite(path, flag, nullptr, &sprite);
  if (size) E3DGetSpriteSize(sprite, &size->width, &size->height);
}

void StartLooping(int& channel, FSOUND_SAMPLE* sample) {
  channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0);
  FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL);
}

void StopIfPlaying(int channel) {
  if (FSOUND_IsPlaying(channel)) FSOUND_StopSound(channel);
}

}  // namespace

void CEndingScene::Init(int screen, GameConfig configuration, const PlayerData* partyRecord, int* requestedScene) {
  screenId = screen;
  config = configuration;
  party = partyRecord;
  scene = requestedScene;
  startFlash = 255;
  maxLineLength = 0;
  posOffset = 0;
  // A line whose timer equals kLineSteps is at its first step, and RunScriptLine does its setup
  // only then.
  lineTimer = kLineSteps;
  textAlpha = 0;
  endFade = 0;
  scriptIndex = 0;
  logoAlpha = 0;
  pageLines.clear();
  facesShown = 0;
  faceAlpha = 0;
  std::fill(std::begin(keyCounts), std::end(keyCounts), 0);
  // A channel number left from an earlier ending may name another piece by now.
  bgmChannel = -1;
  Load();
  // Load must run first because it makes townSprite; the town picture stays the background until
  // @CHANGE.
  backgroundSprite = townSprite;
  backgroundSize = townSize;
}

void CEndingScene::Load() {
  E3DCreateBG(screenId, "Material\\Graphic\\Town\\background.bmp", "", 0.0f, 0.0f, 0, 0.0f);
  MakeSprite("Material\\Graphic\\Town\\Town.jpg", 1, townSprite, &townSize);
  MakeSprite("Material\\Graphic\\Town\\ending.jpg", 1, endingSprite, &endingSize);
  MakeSprite("Material\\Graphic\\Player\\Chara0.bmp", 1, faceSprite[0], &faceSize);
  MakeSprite("Material\\Graphic\\Player\\Chara1.bmp", 1, faceSprite[1], nullptr);
  MakeSprite("Material\\Graphic\\Player\\Chara2.bmp", 1, faceSprite[2], nullptr);
  MakeSprite("Material\\Graphic\\Dungeon\\flash.bmp", 0, flashSprite, &flashSize);
  MakeSprite("Material\\Graphic\\Dungeon\\background.bmp", 0, overlaySprite, &overlaySize);
  MakeSprite("Material\\Graphic\\Ending\\end.png", 0, endSprite, &endSize);
  townSample = FSOUND_Sample_Load(1, "Material\\BGM\\town20.mp3", 0x1022130, 0, 0);
  fieldSample = FSOUND_Sample_Load(2, "Material\\BGM\\field07.mp3", 0x1022130, 0, 0);
  const float s = config.scaleY;
  E3DCreateFont(static_cast<int>(23 * s), static_cast<int>(15 * s), 600, 0, 0, 0, "ＭＳ ゴシック", &font);
  E3DLoadSound("Material\\SE\\Title\\Start.wav", 0, 0, &startSound);

  ReadEndingScript("Data\\Ending\\Ending.txt", scriptLines, maxLineLength);

  staffLines.clear();
  staffLineY.clear();
  pictureLines.clear();
  pictureSprites.clear();
  pictureSize.clear();
  picturePixelSize.clear();
  pictureY.clear();
  // Text lines and picture lines go into two sets of parallel vectors, and each y is turned from
  // layout pixels into screen pixels.
  for (const StaffRollLine& line : ReadStaffRoll("Data\\Ending\\Staff.txt")) {
    if (!line.picture) {
      staffLines.push_back(line.text);
      staffLineY.push_back(line.y * s);
      continue;
    }
    // A picture that gives no path keeps sprite -1 and is still listed, so the picture vectors
    // stay the same length.
    int sprite = -1;
    PixelSize pixels;
    const std::string path = StaffPicturePath(line.text);
    if (!path.empty()) MakeSprite(path.c_str(), 0, sprite, &pixels);
    pictureSprites.push_back(sprite);
    pictureLines.push_back(line.text);
    pictureY.push_back(line.y * s);
    pictureSize.push_back({line.width, line.height});
    picturePixelSize.push_back({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
  }
}

void CEndingScene::ReadInput() {
  E3DGetKeyboardCnt(keyCounts);
  confirmPressed = KeyActsOnce(keyCounts[VK_SPACE]) || KeyActsOnce(keyCounts[VK_RETURN]) ? 1 : 0;
}

// Stretches the sprite over the whole screen: an 800-wide screen and a 400-wide sprite give a
// horizontal scale of 2.
void CEndingScene::DrawFullScreen(int sprite, PixelSize size, int alpha) const {
  E3DSetSpriteARGB(sprite, White(alpha));
  E3DRenderSprite(sprite, static_cast<float>(config.width) / static_cast<float>(size.width),
                  static_cast<float>(config.height) / static_cast<float>(size.height), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
}

// Centres the widest script line at 7.5 * scaleY pixels per byte: an 800-wide screen, scaleY 1 and
// a 40-byte line give 400 - 300 = 100.
float CEndingScene::BlockLeft() const {
  return static_cast<float>(config.width) / 2.0f - 7.5f * config.scaleY * static_cast<float>(maxLineLength);
}

// Each @POS row moves the block down 30 * scaleY: with scaleY 1, no title bar and @POS2 the top is
// at 85.
float CEndingScene::BlockTop() const {
  const float s = config.scaleY;
  return 25 * s + static_cast<float>(config.titleBarHeight) + 30 * s * static_cast<float>(posOffset);
}

// Portraits start one row below the page's last line plus 10 * scaleY, and each member sits a
// portrait height and 10 more lower: BlockTop 25, scaleY 1, three page lines, portraits 64 high
// and member 1 give 25 + 120 + 10 + 74 = 229.
float CEndingScene::PortraitY(int member) const {
  const float s = config.scaleY;
  const float rows = static_cast<float>(pageLines.size() + 1);
  return BlockTop() + 30 * s * rows + 10 * s + static_cast<float>((faceSize.height + 10) * member) * s;
}

void CEndingScene::DrawPortrait(int member, int alpha) const {
  const float s = config.scaleY;
  E3DSetSpriteARGB(faceSprite[member], White(alpha));
  E3DRenderSprite(faceSprite[member], s, s, D3DXVECTOR3(BlockLeft(), PortraitY(member), 0.0f));
}

void CEndingScene::DrawName(int member, int alpha) const {
  const float s = config.scaleY;
  POINT at;
  at.x = Pixel(BlockLeft() + static_cast<float>(faceSize.width + 10) * s);
  at.y = Pixel(PortraitY(member) + static_cast<float>(faceSize.height) * s / 2 - 12 * s);
  const std::string& name = party->members[member].name;
  E3DDrawTextByFontID(screenId, font, at, name.c_str(), White(alpha));
}

// A line ends when lineTimer drops below 1: commands that finish at once set it to 0, while text
// and fade lines count it down by frameStep from kLineSteps, which takes 60 frames at step 1.
void CEndingScene::RunScriptLine(const std::string& line) {
  const int step = config.frameStep;
  // The page waits with its last line fully shown, because lineTimer stays unchanged until confirm
  // clears the page and the portraits.
  if (line == "@PAGE") {
    textAlpha = 255;
    if (confirmPressed) {
      pageLines.clear();
      lineTimer = 0;
      textAlpha = 0;
      facesShown = 0;
    }
  } else if (line == "@FACE") {
    // With three portraits shown the line ends before DrawPortrait is asked for a member past the
    // three that Load makes.
    if (facesShown == 3) {
      lineTimer = 0;
      return;
    }
    // At step 1 each portrait fades in over 64 frames, since 64 * 4 is the first multiple to pass
    // 254.
    faceAlpha += 4 * step;
    DrawPortrait(facesShown, faceAlpha % 256);
    if (faceAlpha > 254) {
      facesShown += 1;
      faceAlpha = 0;
    }
    if (facesShown > 2) {
      lineTimer = 0;
      faceAlpha = 0;
    }
  } else if (line == "@FADEIN" || line == "@FADEOUT") {
    const bool in = line == "@FADEIN";
    // On the first step the page is cleared and the overlay starts opaque for a fade-in or clear
    // for a fade-out; from then on textAlpha serves as the overlay's alpha.
    if (lineTimer == kLineSteps) {
      pageLines.clear();
      textAlpha = in ? 255 : 0;
    }
    lineTimer -= step;
    DrawFullScreen(overlaySprite, overlaySize, textAlpha);
    textAlpha += (in ? -4 : 4) * step;
  } else if (line == "@CHANGE") {
    StopIfPlaying(bgmChannel);
    StartLooping(bgmChannel, fieldSample);
    DrawFullScreen(overlaySprite, overlaySize, 255);
    backgroundSprite = endingSprite;
    backgroundSize = endingSize;
    pageLines.clear();
    lineTimer = 0;
  } else if (line.compare(0, 4, "@POS") == 0) {
    posOffset = qm::ParseInt(line.substr(4));
    lineTimer = 0;
  } else {
    if (lineTimer == kLineSteps) {
      pageLines.push_back(line);
      textAlpha = 0;
    }
    lineTimer -= step;
    textAlpha = std::min(255, textAlpha + 4 * step);
  }
}

bool CEndingScene::RollPassed() const {
  // Entries are laid out downward in file order and scroll at one speed, so a set has passed once
  // its last entry has gone above the top.
  const bool textGone = staffLineY.empty() || staffLineY.back() <= -30.0f;
  const bool picturesGone = pictureY.empty() || pictureY.back() <= -pictureSize.back().height;
  return textGone && picturesGone;
}

void CEndingScene::Update() {
  const int step = config.frameStep;
  const float s = config.scaleY;
  // The flash fades by 2 * frameStep: at step 1 it is drawn 128 times and reaches -1, which is set
  // to 0 so that the script starts in the same frame.
  if (startFlash >= 1) {
    if (!FSOUND_IsPlaying(bgmChannel)) StartLooping(bgmChannel, townSample);
    DrawFullScreen(backgroundSprite, backgroundSize, 255);
    DrawFullScreen(flashSprite, flashSize, startFlash);
    startFlash -= 2 * step;
    if (startFlash > 0) return;
    startFlash = 0;
  }
  if (ScriptRunning()) {
    DrawFullScreen(backgroundSprite, backgroundSize, 255);
    RunScriptLine(scriptLines[scriptIndex]);
    for (int k = 0; k < facesShown; ++k) DrawPortrait(k, 255);
    if (lineTimer < 1) {
      scriptIndex += 1;
      lineTimer = kLineSteps;
    }
  }
  // Checked again so that the frame that ends the last line moves straight on to the fade.
  if (ScriptRunning()) return;
  if (endFade < 255) {
    DrawFullScreen(backgroundSprite, backgroundSize, 255);
    // At step 1 the fade takes 128 frames to reach 255.
    endFade = std::min(255, endFade + 2 * step);
    DrawFullScreen(flashSprite, flashSize, endFade);
  }
  if (endFade < 255) return;
  DrawFullScreen(flashSprite, flashSize, 255);
  const float width = static_cast<float>(config.width);
  const float height = static_cast<float>(config.height);
  for (size_t i = 0; i < pictureSprites.size(); ++i) {
    pictureY[i] -= 0.5f * static_cast<float>(step) * s;
    const LayoutSize drawn = pictureSize[i];
    if (-drawn.height < pictureY[i] && pictureY[i] < height) {
      E3DSetSpriteARGB(pictureSprites[i], kOpaqueWhite);
      // Scales the sprite to its listed size in screen pixels and centres it: a listed width of
      // 200, scaleY 1.5 and a 100-pixel sprite give a scale of 3 and x = width / 2 - 150.
      E3DRenderSprite(pictureSprites[i], s * drawn.width / picturePixelSize[i].width,
                      s * drawn.height / picturePixelSize[i].height,
                      D3DXVECTOR3(width / 2 - drawn.width * s / 2, pictureY[i], 0.0f));
    }
  }
  if (RollPassed()) {
    // Drawn at 173 by 88 layout pixels, centred, and fading in with logoAlpha as DrawText raises
    // it.
    E3DSetSpriteARGB(endSprite, White(logoAlpha % 256));
    E3DRenderSprite(endSprite, 173 * s / static_cast<float>(endSize.width), 88 * s / static_cast<float>(endSize.height),
                    D3DXVECTOR3(width / 2 - 86.5f * s, height / 2 - 44 * s, 0.0f));
  }
}

void CEndingScene::DrawText() {
  if (startFlash > 0) return;
  const float s = config.scaleY;
  if (ScriptRunning()) {
    int y = Pixel(BlockTop());
    const LONG x = Pixel(BlockLeft());
    for (size_t i = 0; i < pageLines.size(); ++i) {
      // The first line sits one row below BlockTop, and only the newest line takes textAlpha.
      y += static_cast<int>(30 * s);
      const int alpha = i + 1 == pageLines.size() ? textAlpha : 255;
      E3DDrawTextByFontID(screenId, font, POINT{x, y}, pageLines[i].c_str(), White(alpha));
    }
    // The name of the portrait now fading in follows that portrait's alpha.
    if (scriptLines[scriptIndex] == "@FACE" && facesShown < 3) DrawName(facesShown, faceAlpha % 256);
    for (int k = 0; k < facesShown; ++k) DrawName(k, 255);
    return;
  }
  if (endFade < 255) return;
  const E3DCOLOR4UC black{255, 0, 0, 0};
  const float width = static_cast<float>(config.width);
  const float height = static_cast<float>(config.height);
  for (size_t i = 0; i < staffLines.size(); ++i) {
    // The text roll moves here at the same speed Update moves the pictures, and each line is
    // centred at 8 * scaleY pixels per byte.
    staffLineY[i] -= 0.5f * static_cast<float>(config.frameStep) * s;
    if (-30 * s < staffLineY[i] && staffLineY[i] < height) {
      const float length = static_cast<float>(staffLines[i].size());
      E3DDrawTextByFontID(screenId, font, POINT{Pixel(width / 2 - 8 * s * length), Pixel(staffLineY[i])},
                          staffLines[i].c_str(), black);
    }
  }
  if (!RollPassed()) return;
  logoAlpha = std::min(255, logoAlpha + 2 * config.frameStep);
  // The notice is right-aligned 15 * scaleY from the edge at 16 * scaleY pixels per byte, not
  // counting the terminator.
  const float length = static_cast<float>(sizeof kCopyrightNotice - 1);
  E3DDrawTextByFontID(screenId, font, POINT{Pixel(width - 15 * s - 16 * s * length), Pixel(height - 40 * s)},
                      kCopyrightNotice, E3DCOLOR4UC{logoAlpha, 0, 0, 0});
  // Leaving needs a fully shown notice and a confirm press in the same frame.
  if (logoAlpha == 255 && confirmPressed) {
    E3DPlaySound(startSound, 0, 16384);
    Sleep(200);
    *scene = SCENE_TITLE;
  }
}

void CEndingScene::Release() {
  StopIfPlaying(bgmChannel);
  E3DDestroyBG(screenId);
  E3DDestroyFont(font);
  for (int sprite : faceSprite) E3DDestroySprite(sprite);
  for (int sprite : {flashSprite, overlaySprite, townSprite, endingSprite, endSprite}) E3DDestroySprite(sprite);
  for (int sprite : pictureSprites) E3DDestroySprite(sprite);
  FSOUND_Sample_Free(townSample);
  FSOUND_Sample_Free(fieldSample);
  townSample = nullptr;
  fieldSample = nullptr;
  E3DDestroySound(startSound);
}
