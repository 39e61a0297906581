// The new-game screen: the title picture under a heading, then either the page (three
// faces, two buttons, the chosen member's name and description) or the name entry (the
// member's face, the name box and the kana board with its cursor).
#include "data/player_data.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/name_grid.h"
#include "scenes/new_game_scene.h"
#include "scenes/scene_kit.h"

namespace {

constexpr E3DCOLOR4UC kWhite{255, 255, 255, 255};
constexpr E3DCOLOR4UC kLight{255, 197, 252, 255};

void SetAlpha(const SpriteImage& image, int alpha) { E3DSetSpriteARGB(image.id, E3DCOLOR4UC{alpha, 255, 255, 255}); }

}  // namespace

// Slot k's left edge: the five slots stand (face width + 50) apart around the middle one.
float CNewGameScene::SlotX(int slot) const {
  const float s = config.scaleY;
  const float c = static_cast<float>(faces[0].width);
  return static_cast<float>(config.width) / 2 - 2 * (c + 50) * s + static_cast<float>(slot) * (c + 50) * s - c * s / 2;
}

void CNewGameScene::DrawSprites() {
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = static_cast<float>(config.width) / 2;
  const float cy = static_cast<float>(config.height) / 2;
  const float c = static_cast<float>(faces[0].width);
  titlePicture.Draw(cx - 608 * sx, cy - 304 * s, 1216 * sx, 608 * s);
  SetAlpha(menuBack, 128);
  const float headingY = 10 * s + static_cast<float>(config.titleBarHeight);
  menuBack.Draw(cx - 93.75f * s, headingY, 187.5f * s, 56.25f * s);
  titleFrame.Draw(cx - 93.75f * s, headingY, 187.5f * s, 56.25f * s);

  // A framed box centred across the screen, its top at y.
  auto box = [&](const SpriteImage& frame, float w, float h, float y) {
    SetAlpha(panelBack, 128);
    panelBack.Draw(cx - w / 2, y, w, h);
    frame.Draw(cx - w / 2, y, w, h);
  };
  auto face = [&](int member, float x) {
    const SpriteImage& image = faces[member];
    E3DRenderSprite(image.id, s, s, D3DXVECTOR3(x, 110 * s, 0.0f));
  };
  const float edgeScale = 1.2f * s;

  if (!entryOpen) {
    for (int member = 0; member < 3; ++member) face(member, SlotX(member));
    SetAlpha(panelBack, 64);
    for (int slot : {kStartButton, kBackButton}) panelBack.Draw(SlotX(slot), 110 * s, 64 * s, 64 * s);
    E3DRenderSprite(selectionEdge.id, edgeScale, edgeScale, D3DXVECTOR3(SlotX(pageCursor) - 5 * s, 105 * s, 0.0f));
    if (pageCursor < kStartButton) {
      box(upperFrame, 300 * s, 100 * s, 200 * s);
      box(lowerFrame, 500 * s, 150 * s, 320 * s);
    }
    return;
  }

  face(pageCursor, cx - c * s / 2);
  E3DRenderSprite(selectionEdge.id, edgeScale, edgeScale, D3DXVECTOR3(cx - (c + 10) * s / 2, 105 * s, 0.0f));
  // The cursor covers one cell, or a whole button on the last row.
  float cursorWidth = 30 * s;
  if (gridRow == qm::kNameGridRows - 1) {
    if (gridColumn == qm::kNameGridCancelColumn) cursorWidth = 150 * s;
    if (gridColumn == qm::kNameGridDeleteColumn || gridColumn == qm::kNameGridDoneColumn) cursorWidth = 60 * s;
  }
  const float boardX = cx - 300 * s;
  const float boardY = cy + 15 * s;
  SetAlpha(gridCursor, 128);
  gridCursor.Draw(boardX + static_cast<float>(gridColumn) * 30 * s, boardY + static_cast<float>(gridRow) * 30 * s,
                  cursorWidth, 30 * s);
  kanaBoard.Draw(boardX, boardY, 600 * s, 270 * s);
  box(upperFrame, 300 * s, 100 * s, 200 * s);
}

void CNewGameScene::DrawText() {
  const float s = config.scaleY;
  const float cx = static_cast<float>(config.width) / 2;
  WriteText(screenId, font, cx - 60 * s, 25 * s + static_cast<float>(config.titleBarHeight), "名前入力", kWhite);
  if (!entryOpen) {
    WriteText(screenId, font, SlotX(kStartButton) + 2 * s, 120 * s, "開\n　始", kWhite);
    WriteText(screenId, font, SlotX(kBackButton) + 2 * s, 120 * s, "戻\n　る", kWhite);
    if (pageCursor >= kStartButton) return;
  }
  const std::string& className = classNames[static_cast<std::size_t>(pageCursor)];
  WriteText(screenId, font, cx - static_cast<float>(className.size()) * 15 * s / 2, 215 * s, className.c_str(), kLight);
  if (entryOpen) {
    WriteText(screenId, font, static_cast<float>(nameX), static_cast<float>(nameY), editName.c_str(), kWhite);
    return;
  }
  if (!party) return;
  const CharacterRecord& member = party->members[pageCursor];
  WriteText(screenId, font, static_cast<float>(nameX), static_cast<float>(nameY), member.name.c_str(), kWhite);
  WriteText(screenId, font, cx - 30 * s, 330 * s, "解説", kLight);
  WriteText(screenId, font, cx - 225 * s, 360 * s, member.description.c_str(), kWhite);
}
