// The load screen: the title picture, the heading, the list of the five slots, and the
// "ゲーム開始？" prompt over them.
#include "platform/easy3d/easy3d.h"
#include "scenes/load_scene.h"
#include "scenes/save_slot_table.h"
#include "scenes/scene_kit.h"

namespace {

// The first component of each colour is alpha, as the sprite tints in this file use it, so all
// three text colours are fully opaque.
constexpr E3DCOLOR4UC kWhite{255, 255, 255, 255};
constexpr E3DCOLOR4UC kHighlight{255, 255, 64, 64};
constexpr E3DCOLOR4UC kGrey{255, 128, 128, 128};

}  // namespace

void CLoadScene::DrawSprites() {
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = static_cast<float>(config.width) / 2;
  const float cy = static_cast<float>(config.height) / 2;
  // The title picture is laid out as 1216 by 608 layout pixels around the screen centre, with
  // width scaled by scaleX and height by scaleY.
  titlePicture.Draw(cx - 608 * sx, cy - 304 * s, 1216 * sx, 608 * s);
  // The menu background is translucent for all its draws of the frame.
  E3DSetSpriteARGB(menuBack.id, E3DCOLOR4UC{128, 255, 255, 255});
  // Draws the translucent menu background first and the frame second, so the frame stays opaque on
  // top of the fill.
  auto framed = [&](const SpriteImage& frame, float x, float y, float w, float h) {
    menuBack.Draw(x, y, w, h);
    frame.Draw(x, y, w, h);
  };
  // The heading box sits 10 rows below the title bar, so it moves down by titleBarHeight.
  framed(headingFrame, cx - 93.75f * s, 10 * s + static_cast<float>(config.titleBarHeight), 187.5f * s, 56.25f * s);
  const SlotTableRect table = SlotTableFrame(cx, cy, s);
  framed(saveFrame, table.x, table.y, table.w, table.h);
  // Without the prompt, the arrow marks the chosen slot row and the return skips the prompt box.
  if (!promptOpen) {
    arrow.Draw(SlotTableArrowX(cx, s), SlotTableArrowY(cy, s, slotCursor), 48 * s, 18 * s);
    return;
  }
  framed(promptFrame, cx - 150 * sx, cy + 90 * s, 300 * sx, 150 * s);
  // Each prompt row is 30*s apart, matching the caption rows in DrawText: yes is at cy+162s and no
  // at cy+192s.
  arrow.Draw(cx - 100 * s, cy + 162 * s + 30 * s * static_cast<float>(promptCursor), 48 * s, 18 * s);
}

void CLoadScene::DrawText() {
  const float s = config.scaleY;
  const float cx = static_cast<float>(config.width) / 2;
  const float cy = static_cast<float>(config.height) / 2;
  WriteText(screenId, font, cx - 45 * s, 25 * s + static_cast<float>(config.titleBarHeight), "ロード", kWhite);
  // WriteSlotTable places each piece of text, and this callback only chooses its colour: highlight
  // for the chosen slot, grey for an empty slot, white otherwise.
  WriteSlotTable(cx, cy, s, slots, slotCursor, [&](float x, float y, const char* text, SlotTableText kind) {
    const E3DCOLOR4UC colour = kind == SlotTableText::kChosen  ? kHighlight
                               : kind == SlotTableText::kEmpty ? kGrey
                                                               : kWhite;
    WriteText(screenId, font, x, y, text, colour);
  });

  if (!promptOpen) return;
  WriteText(screenId, font, cx - 96 * s, cy + 100 * s, "ゲーム開始？", kWhite);
  for (int j = 0; j < static_cast<int>(promptCaptions.size()); ++j) {
    const std::string& caption = promptCaptions[static_cast<std::size_t>(j)];
    // Centres each caption by moving it left 8*s per byte, which is half of a 16*s advance per
    // byte.
    WriteText(screenId, font, cx - 8 * s * static_cast<float>(caption.size()), cy + 160 * s + 30 * s * static_cast<float>(j),
              caption.c_str(), j == promptCursor ? kHighlight : kWhite);
  }
}
