// The town's two draw passes: the open submenu's screen or the main menu, and the pieces
// every screen is built of (boxes, the title box, the arrow, faces, gauges, texts).
#include <cstdio>
#include <cstring>

#include "data/player_data.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/town_scene.h"

namespace {

constexpr E3DCOLOR4UC kColours[] = {
    {255, 255, 255, 255},  // white
    {255, 255, 0, 0},      // red
    {255, 255, 64, 64},    // light red
    {255, 204, 255, 68},   // green
    {255, 197, 252, 255},  // cyan
    {255, 128, 128, 128},  // grey
    {255, 255, 255, 128},  // light yellow
};

void Render(int sprite, float scaleX, float scaleY, float x, float y, int alpha = 255) {
  E3DSetSpriteARGB(sprite, E3DCOLOR4UC{alpha, 255, 255, 255});
  E3DRenderSprite(sprite, scaleX, scaleY, D3DXVECTOR3(x, y, 0.0f));
}

void RenderSized(int sprite, PixelSize size, float x, float y, float w, float h, int alpha = 255) {
  Render(sprite, w / static_cast<float>(size.width), h / static_cast<float>(size.height), x, y, alpha);
}

}  // namespace

void CTownScene::DrawSprites() {
  if (!submenuOpen) {
    DrawMainMenuSprites();
  } else {
    kSubmenus[mainCursor].sprites(*this);
  }
}

void CTownScene::DrawText() {
  E3DSetBGU(screenId, 0.0f, 1.0f);
  E3DSetBGV(screenId, 0.0f, 1.0f);
  if (!submenuOpen) {
    DrawMainMenuText();
  } else {
    kSubmenus[mainCursor].text(*this);
  }
}

// The menu back is drawn with the frame's pixel size: the two pictures share one size.
void CTownScene::DrawFramed(int frame, PixelSize size, float x, float y, float w, float h) const {
  RenderSized(menuBackSprite, size, x, y, w, h, 128);
  RenderSized(frame, size, x, y, w, h);
}

// Box `frame` is Menu`frame`.png, 2 to 9.
void CTownScene::DrawBox(int frame, float x, float y, float w, float h) const {
  DrawFramed(frameSprites[frame - 2], frameSizes[frame - 2], x, y, w, h);
}

void CTownScene::DrawTitleBox() const {
  const float s = config.scaleY;
  DrawFramed(titleFrameSprite, titleFrameSize, config.width / 2.0f - 93.75f * s,
             10 * s + static_cast<float>(config.titleBarHeight), 187.5f * s, 56.25f * s);
}

void CTownScene::DrawTitleText() const {
  const float s = config.scaleY;
  CentredText(boldFont, config.width / 2.0f, 15, static_cast<int>(25 * s + static_cast<float>(config.titleBarHeight)),
              mainCaptions[static_cast<std::size_t>(mainCursor)].c_str(), TOWN_WHITE);
}

void CTownScene::DrawGoldLine() const {
  char line[256];
  std::snprintf(line, sizeof line, "GOLD:%5d ", party->gold);
  Text(boldFont, static_cast<int>(config.width / 2.0f + 220 * config.scaleX),
       static_cast<int>(config.height / 2.0f + 250 * config.scaleY), line, TOWN_WHITE);
}

void CTownScene::DrawArrow(float x, float y, float h) const {
  const float s = config.scaleY;
  RenderSized(arrowSprite, arrowSize, x, y, 48 * s, h * s);
}

void CTownScene::DrawEdge(float x, float y) const { Render(edgeSprite, 1.2f * config.scaleY, 1.2f * config.scaleY, x, y); }

void CTownScene::DrawFace(int member, float x, float y) const {
  if (member < 0 || member > 2) return;
  Render(faceSprites[member], config.scaleY, config.scaleY, x, y);
}

void CTownScene::DrawShadeBox(float x, float y) const {
  const float s = config.scaleY;
  RenderSized(shadeSprite, shadeSize, x, y, 64 * s, 64 * s, 64);
}

// The red back of a gauge, then `fill` over it cut to `fraction` of its width.
void CTownScene::DrawGauge(int fill, float x, float y, float fraction) const {
  const float scaleX = 150 * config.scaleX / static_cast<float>(hpGaugeSize.width);
  const float scaleY = 24 * config.scaleY / static_cast<float>(hpGaugeSize.height);
  E3DSetSpriteUV(hpLowGaugeSprite, 0.0f, 1.0f, 0.0f, 1.0f);
  Render(hpLowGaugeSprite, scaleX, scaleY, x, y);
  E3DSetSpriteUV(fill, 0.0f, fraction, 0.0f, 1.0f);
  Render(fill, scaleX, scaleY, x, y);
}

void CTownScene::Text(int font, int x, int y, const char* text, TownColour colour) const {
  POINT at;
  at.x = x;
  at.y = y;
  E3DDrawTextByFontID(screenId, font, at, text, kColours[colour]);
}

// Centred by its length in bytes, `step` pixels a byte at 800 x 600.
void CTownScene::CentredText(int font, float centre, float step, int y, const char* text, TownColour colour) const {
  const float n = static_cast<float>(std::strlen(text));
  Text(font, static_cast<int>(centre - n * step * config.scaleY / 2), y, text, colour);
}

void CTownScene::DrawMainMenuSprites() {
  const float s = config.scaleY;
  const float top = static_cast<float>((1 - config.fullScreen) * config.titleBarHeight);
  DrawArrow(10 * s, 35 * s + top + 35 * s * static_cast<float>(mainCursor));
}

void CTownScene::DrawMainMenuText() {
  const int top = (1 - config.fullScreen) * config.titleBarHeight;
  const int step = static_cast<int>(35 * config.scaleY);
  for (int i = 0; i < kTownMenuItems; ++i) {
    Text(menuFont, static_cast<int>(60 * config.scaleY), top + (i + 1) * step,
         mainCaptions[static_cast<std::size_t>(i)].c_str(), i == mainCursor ? TOWN_RED : TOWN_WHITE);
  }
  DrawGoldLine();
}
