// The load screen: the title picture, the heading, the list of the five slots, and the
// "ゲーム開始？" prompt over them.
#include "core/format_text.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/load_scene.h"
#include "scenes/scene_kit.h"

namespace {

constexpr E3DCOLOR4UC kWhite{255, 255, 255, 255};
constexpr E3DCOLOR4UC kHighlight{255, 255, 64, 64};
constexpr E3DCOLOR4UC kGrey{255, 128, 128, 128};

}  // namespace

void CLoadScene::DrawSprites() {
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = static_cast<float>(config.width) / 2;
  const float cy = static_cast<float>(config.height) / 2;
  titlePicture.Draw(cx - 608 * sx, cy - 304 * s, 1216 * sx, 608 * s);
  // The menu background is translucent for all its draws of the frame.
  E3DSetSpriteARGB(menuBack.id, E3DCOLOR4UC{128, 255, 255, 255});
  auto framed = [&](const SpriteImage& frame, float x, float y, float w, float h) {
    menuBack.Draw(x, y, w, h);
    frame.Draw(x, y, w, h);
  };
  framed(headingFrame, cx - 93.75f * s, 10 * s + static_cast<float>(config.titleBarHeight), 187.5f * s, 56.25f * s);
  framed(saveFrame, cx - 350 * s, cy - 170 * s, 700 * s, 250 * s);
  if (!promptOpen) {
    arrow.Draw(cx - 335 * s, cy - 98 * s + 35 * s * static_cast<float>(slotCursor), 48 * s, 18 * s);
    return;
  }
  framed(promptFrame, cx - 150 * sx, cy + 90 * s, 300 * sx, 150 * s);
  arrow.Draw(cx - 100 * s, cy + 162 * s + 30 * s * static_cast<float>(promptCursor), 48 * s, 18 * s);
}

void CLoadScene::DrawText() {
  const float s = config.scaleY;
  const float cx = static_cast<float>(config.width) / 2;
  const float cy = static_cast<float>(config.height) / 2;
  WriteText(screenId, font, cx - 45 * s, 25 * s + static_cast<float>(config.titleBarHeight), "ロード", kWhite);
  const float headY = cy - 150 * s;
  WriteText(screenId, font, cx - 285 * s, headY, "DATA No.", kWhite);
  WriteText(screenId, font, cx - 90 * s, headY, "日付", kWhite);
  WriteText(screenId, font, cx + 95 * s, headY, "時刻", kWhite);
  WriteText(screenId, font, cx + 220 * s, headY, "レベル", kWhite);

  char text[kFormatTextSize];
  for (int i = 0; i < kSaveSlots; ++i) {
    const float y = cy - 100 * s + 35 * s * static_cast<float>(i);
    const bool saved = SlotSaved(i);
    const bool chosen = i == slotCursor;
    const E3DCOLOR4UC colour = chosen ? kHighlight : saved ? kWhite : kGrey;
    FormatText(text, "DATA%d", i + 1);
    WriteText(screenId, font, cx - 285 * s, y, text, colour);
    if (!saved) continue;
    const SaveSlotInfo& v = slots[static_cast<std::size_t>(i)];
    FormatText(text, "%4d/%02d/%02d", v[0], v[1], v[2]);
    WriteText(screenId, font, cx - 135 * s, y, text, colour);
    FormatText(text, "%02d:%02d:%02d", v[3], v[4], v[5]);
    WriteText(screenId, font, cx + 65 * s, y, text, colour);
    FormatText(text, "%2d", v[6]);
    WriteText(screenId, font, cx + 250 * s, y, text, colour);
  }

  if (!promptOpen) return;
  WriteText(screenId, font, cx - 96 * s, cy + 100 * s, "ゲーム開始？", kWhite);
  for (int j = 0; j < static_cast<int>(promptCaptions.size()); ++j) {
    const std::string& caption = promptCaptions[static_cast<std::size_t>(j)];
    WriteText(screenId, font, cx - 8 * s * static_cast<float>(caption.size()), cy + 160 * s + 30 * s * static_cast<float>(j),
              caption.c_str(), j == promptCursor ? kHighlight : kWhite);
  }
}
