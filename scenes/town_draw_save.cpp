// The save screen: the table of the five slots with their date, time and level, and the
// overwrite prompt under it.
#include <cstdio>

#include "scenes/town_scene.h"

void CTownScene::DrawSaveSprites() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  DrawTitleBox();
  DrawFramed(saveFrameSprite, saveFrameSize, cx - 350 * s, cy - 170 * s, 700 * s, 250 * s);
  if (!overwritePromptOpen) {
    DrawArrow(cx - 335 * s, cy - 98 * s + 35 * s * static_cast<float>(saveSlot), 18);
    return;
  }
  DrawBox(3, cx - 150 * config.scaleX, cy + 90 * s, 300 * config.scaleX, 150 * s);
  DrawArrow(cx - 100 * s, cy + 162 * s + 30 * s * static_cast<float>(yesNoCursor), 18);
}

void CTownScene::DrawSaveText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  DrawTitleText();
  const int headerY = static_cast<int>(cy - 150 * s);
  Text(boldFont, static_cast<int>(cx - 285 * s), headerY, "DATA No.", TOWN_WHITE);
  Text(boldFont, static_cast<int>(cx - 90 * s), headerY, "日付", TOWN_WHITE);
  Text(boldFont, static_cast<int>(cx + 95 * s), headerY, "時刻", TOWN_WHITE);
  Text(boldFont, static_cast<int>(cx + 220 * s), headerY, "レベル", TOWN_WHITE);
  for (int i = 0; i < kSaveSlots; ++i) {
    const SaveSlotInfo* info =
        static_cast<std::size_t>(i) < slotInfos.size() ? &slotInfos[static_cast<std::size_t>(i)] : nullptr;
    const bool used = info && info->size() == 7;
    const TownColour colour = i == saveSlot ? TOWN_LIGHT_RED : used ? TOWN_WHITE : TOWN_GREY;
    const int y = static_cast<int>(cy - 100 * s + 35 * static_cast<float>(i) * s);
    char text[256];
    std::snprintf(text, sizeof text, "DATA%d", i + 1);
    Text(boldFont, static_cast<int>(cx - 285 * s), y, text, colour);
    if (!used) continue;
    const SaveSlotInfo& v = *info;
    std::snprintf(text, sizeof text, "%4d/%02d/%02d", v[0], v[1], v[2]);
    Text(boldFont, static_cast<int>(cx - 135 * s), y, text, colour);
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", v[3], v[4], v[5]);
    Text(boldFont, static_cast<int>(cx + 65 * s), y, text, colour);
    std::snprintf(text, sizeof text, "%2d", v[6]);
    Text(boldFont, static_cast<int>(cx + 250 * s), y, text, colour);
  }
  if (!overwritePromptOpen) return;
  Text(boldFont, static_cast<int>(cx - 128 * s), static_cast<int>(cy + 100 * s), "上書きしますか？", TOWN_WHITE);
  for (int i = 0; i < 2; ++i) {
    CentredText(boldFont, cx, 16, static_cast<int>(cy + 160 * s + 30 * static_cast<float>(i) * s),
                saveYesNo[static_cast<std::size_t>(i)].c_str(), i == yesNoCursor ? TOWN_LIGHT_RED : TOWN_WHITE);
  }
}
