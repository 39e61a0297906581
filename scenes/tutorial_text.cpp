// The tutorial's texts: title and message blocks with the typewriter, yes/no questions,
// labels and jumps, the fades and the way back to the title.
#include <algorithm>

#include "core/scene_id.h"
#include "platform/easy3d/easy3d.h"
#include "platform/win32/win32.h"
#include "scenes/tutorial_scene.h"

namespace {

// The first component is alpha (see RunFadeOut), so kChosen is opaque red 255, green 64, blue 64,
// and kWindowBack is white at alpha 192.
const E3DCOLOR4UC kWhite{255, 255, 255, 255};
const E3DCOLOR4UC kChosen{255, 255, 64, 64};
const E3DCOLOR4UC kWindowBack{192, 255, 255, 255};

// The coordinates are truncated toward zero.
POINT At(float x, float y) {
  POINT at;
  at.x = static_cast<LONG>(x);
  at.y = static_cast<LONG>(y);
  return at;
}

// A text centred by its bytes, 16 layout pixels each.
float CentredX(const GameConfig& config, const std::string& text) {
  // For example, width 800, scaleY 1 and a 10-byte text give 400 - 80 = 320.
  return static_cast<float>(config.width) / 2 - 8 * config.scaleY * static_cast<float>(text.size());
}

}  // namespace

// ---- Typewriter ----

void CTutorialScene::StartText() {
  textCount = 0;
  // With a length of -1, MultiByteToWideChar counts the terminating null too. A 10-character text
  // therefore gives (10 + 1) × 4 = 44.
  textLimit = countPerChar * MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
}

// Clamped to textLimit. A step of 4 with 4 counts a character reveals one character a frame; a
// step of 8 reveals two.
void CTutorialScene::AdvanceText() { textCount = std::min(textCount + textStep, textLimit); }

void CTutorialScene::TypeAndDraw(float x, float y) {
  AdvanceText();
  E3DDrawTextByFontIDWithCnt(screenId, font, At(x, y), text.c_str(), kWhite, countPerChar, textCount);
}

// ---- Title and message blocks ----

void CTutorialScene::CollectBlock(const char* endCommand) {
  // Counting starts at 1 for the start line, so `line += blockLines` lands on the end command. For
  // example, a start at 10 with text on 11 and 12 gives 3 and moves line to 13.
  blockLines = 1;
  text.clear();
  for (size_t i = static_cast<size_t>(line) + 1; i < script.size() && script[i][0] != endCommand; ++i) {
    // Only the first field of each line is kept, and lines are joined with newlines.
    text += script[i][0];
    text += '\n';
    blockLines += 1;
  }
  StartText();
}

void CTutorialScene::ShowBlock(const char* endCommand, float x, float y) {
  if (Command() != endCommand) return;
  if (confirmPressed) {
    // The first confirm while typing hurries the typewriter to step 8. A confirm after the text is
    // complete restores step 4 and moves past the end command.
    if (!TextComplete()) {
      textStep = 8;
    } else {
      textStep = 4;
      line += 1;
    }
    // Consumed here so that handlers later in the same frame do not act on the same press at the
    // new line.
    confirmPressed = 0;
  }
  // Checked again because the line may have just moved on; the block is then no longer drawn.
  if (Command() == endCommand) TypeAndDraw(x, y);
}

void CTutorialScene::DrawWindow(bool withGuide) {
  const float s = config.scaleY;
  // Centres the 700×200 window at the current scale.
  const float x = static_cast<float>(config.width) / 2 - 350 * s;
  const float y = static_cast<float>(config.height) / 2 - 100 * s;
  E3DSetSpriteARGB(windowBackSprite.id, kWindowBack);
  windowBackSprite.Draw(x, y, windowWidth * s, windowHeight * s);
  E3DSetSpriteARGB(windowSprite.id, kWhite);
  windowSprite.Draw(x, y, windowWidth * s, windowHeight * s);
  if (!withGuide) return;
  E3DSetSpriteARGB(guideSprite.id, kWhite);
  guideSprite.Draw(static_cast<float>(config.width) / 2 - 330 * s, static_cast<float>(config.height) / 2 - 48 * s,
                   96 * s, 96 * s);
}

void CTutorialScene::RunTitle() {
  if (Command() == "@TITLESTART") {
    CollectBlock("@TITLEEND");
    // The party is placed on the floor's start as the title block begins, before it is shown.
    PlaceAtStart();
    line += blockLines;
  }
  // The frame is drawn each frame while the block waits on its end line.
  if (Command() == "@TITLEEND") DrawWindow(false);
}

void CTutorialScene::DrawTitleText() {
  ShowBlock("@TITLEEND", CentredX(config, text), static_cast<float>(config.height) / 2 - 15 * config.scaleY);
}

void CTutorialScene::RunWindow() {
  if (Command() == "@WINDOWSTART") {
    CollectBlock("@WINDOWEND");
    line += blockLines;
  }
  if (Command() == "@WINDOWEND") DrawWindow(true);
}

void CTutorialScene::DrawWindowText() {
  const float s = config.scaleY;
  ShowBlock("@WINDOWEND", static_cast<float>(config.width) / 2 - 225 * s,
            static_cast<float>(config.height) / 2 - 60 * s);
}

// ---- Questions ----

void CTutorialScene::RunChoice() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  // The first frame on "@IF" takes the question and starts its typewriter. The two tests below
  // then draw it on frames without a confirm and handle a confirm otherwise.
  if (Command() == "@IF" && !choiceShown) {
    text = Field(1);
    choiceShown = true;
    StartText();
  }
  if (Command() == "@IF" && choiceShown && !confirmPressed) {
    TypeAndDraw(CentredX(config, text), h / 2 - 60 * s);
    if (TextComplete()) {
      // The answers appear only once the question is fully typed.
      E3DDrawTextByFontID(screenId, font, At(w / 2 - 32 * s, h / 2 - 30 * s), "はい",
                          choiceCursor == 0 ? kChosen : kWhite);
      E3DDrawTextByFontID(screenId, font, At(w / 2 - 48 * s, h / 2), "いいえ", choiceCursor == 1 ? kChosen : kWhite);
    }
  }
  if (Command() == "@IF" && choiceShown && confirmPressed) {
    if (!TextComplete()) {
      textStep = 8;
    } else {
      choiceShown = false;
      // "Yes" goes on to the line after "@IF"; "no" jumps to "@ELSE".
      if (choiceCursor == 0) line += 1;
      else SkipTo("@ELSE");
    }
  }
  // choiceCursor survives the question. If "yes" ran into "@ELSE", its branch is over and the line
  // jumps past "@ENDIF". If "no" jumped here, the line steps into the "no" branch.
  if (Command() == "@ELSE") {
    if (choiceCursor == 0) {
      SkipTo("@ENDIF");
      line += 1;
    } else {
      line += 1;
    }
  }
  if (Command() == "@ENDIF") line += 1;
}

void CTutorialScene::DrawGuide() {
  if (Command() != "@IF" || !choiceShown) return;
  DrawWindow(true);
  // The arrow is hidden until the question is typed out, and on a confirm frame.
  if (confirmPressed || !TextComplete()) return;
  const float s = config.scaleY;
  E3DSetSpriteARGB(arrowSprite.id, kWhite);
  // The arrow drops 30·s per cursor step, matching the 30·s between the two answers.
  arrowSprite.Draw(static_cast<float>(config.width) / 2 - 103 * s,
                   static_cast<float>(config.height) / 2 - 28 * s + 30 * s * static_cast<float>(choiceCursor), 48 * s,
                   18 * s);
}

// ---- Labels, jumps, the end ----

void CTutorialScene::SkipLabel() {
  // Labels do nothing when reached; the line just steps past them.
  if (!Command().empty() && Command()[0] == ':') line += 1;
}

void CTutorialScene::RunGoto() {
  if (Command() != "@GOTO") return;
  // Upper-cased like the labels the reader stored, then the line lands after the label. An unknown
  // label only steps past "@GOTO".
  const std::string label = UpperAscii(Field(1));
  const auto found = std::find_if(script.begin(), script.end(),
                                  [&](const std::vector<std::string>& record) { return record[0] == label; });
  if (found == script.end()) line += 1;
  else line = static_cast<int>(found - script.begin()) + 1;
}

// A script that has run past its last line ends as "@RETURN" would.
void CTutorialScene::RunReturn() {
  // The title is requested on every frame the line stays here or past the end.
  if ((Command() == "@RETURN" || PastEnd()) && sceneRequest) *sceneRequest = SCENE_TITLE;
}

// ---- Fades ----

void CTutorialScene::RunFadeOut() {
  // Rises by 8·frameStep a frame. With frameStep 1, 31 frames reach 248 and the 32nd clamps 256 to
  // 255, which moves the line on.
  if (Command() == "@FADEOUT" && fadeAlpha < 255) fadeAlpha = std::min(fadeAlpha + 8 * config.frameStep, 255);
  if (Command() == "@FADEOUT" && fadeAlpha >= 255) line += 1;
  // The cover is drawn whenever alpha is above 0, even after "@FADEOUT" is passed, so the screen
  // stays covered until "@FADEIN" lowers it.
  if (fadeAlpha <= 0) return;
  E3DSetSpriteARGB(coverSprite.id, E3DCOLOR4UC{fadeAlpha, 255, 255, 255});
  coverSprite.Draw(0.0f, 0.0f, static_cast<float>(config.width), static_cast<float>(config.height));
}

void CTutorialScene::RunFadeIn() {
  // This only lowers alpha. RunFadeOut draws the cover earlier in the same batch, so each frame
  // shows the alpha left by the frame before.
  if (Command() == "@FADEIN" && fadeAlpha > 0) fadeAlpha = std::max(fadeAlpha - 8 * config.frameStep, 0);
  if (Command() == "@FADEIN" && fadeAlpha <= 0) line += 1;
}
