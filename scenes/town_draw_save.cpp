// The save screen: the table of the five slots with their date, time and level, and the
// overwrite prompt under it.
#include "scenes/save_slot_table.h"
#include "scenes/town_scene.h"

void CTownScene::DrawSaveSprites() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  DrawTitleBox();
  // The frame, the arrow position and the slot text all come from save_slot_table helpers given
  // the same centre and scale.
  const SlotTableRect table = SlotTableFrame(cx, cy, s);
  DrawFramed(saveFrameSprite, saveFrameSize, table.x, table.y, table.w, table.h);
  // While the overwrite prompt is closed, the arrow marks the chosen slot; once the prompt opens,
  // the arrow moves to the prompt's yes/no rows instead.
  if (!overwritePromptOpen) {
    DrawArrow(SlotTableArrowX(cx, s), SlotTableArrowY(cy, s, saveSlot), 18);
    return;
  }
  // The prompt box is centred horizontally, with its width scaled by scaleX and its height by
  // scaleY.
  DrawBox(3, cx - 150 * config.scaleX, cy + 90 * s, 300 * config.scaleX, 150 * s);
  // The rows are 30·s apart from cy + 162·s; the choice text in DrawSaveText starts at cy + 160·s
  // with the same step.
  DrawArrow(cx - 100 * s, cy + 162 * s + 30 * s * static_cast<float>(yesNoCursor), 18);
}

void CTownScene::DrawSaveText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  DrawTitleText();
  // The table writer hands each cell's position, text and kind to this callback: the chosen slot
  // is light red, an empty one grey, and the rest white.
  WriteSlotTable(cx, cy, s, slotInfos, saveSlot, [&](float x, float y, const char* text, SlotTableText kind) {
    const TownColour colour = kind == SlotTableText::kChosen  ? TOWN_LIGHT_RED
                              : kind == SlotTableText::kEmpty ? TOWN_GREY
                                                              : TOWN_WHITE;
    Text(boldFont, static_cast<int>(x), static_cast<int>(y), text, colour);
  });
  // The question and its choices appear only while the prompt is open; the slot table stays drawn
  // behind them.
  if (!overwritePromptOpen) return;
  Text(boldFont, static_cast<int>(cx - 128 * s), static_cast<int>(cy + 100 * s), "上書きしますか？", TOWN_WHITE);
  for (int i = 0; i < 2; ++i) {
    CentredText(boldFont, cx, 16, static_cast<int>(cy + 160 * s + 30 * static_cast<float>(i) * s),
                saveYesNo[static_cast<std::size_t>(i)].c_str(), i == yesNoCursor ? TOWN_LIGHT_RED : TOWN_WHITE);
  }
}
