// The item dialog: the list with the arrow and the description panel; a healing item
// chosen adds the formation's faces with their HP to choose from, an escape item the
// question whether to leave.
#include "core/format_text.h"
#include "core/scroll_list.h"
#include "data/item_info_lines.h"
#include "dungeon/dungeon_scene.h"

namespace {

// Category 0 is a healing item. Every other category is treated as an escape item.
constexpr int kHealItem = 0;

}  // namespace

void CDungeonScene::DrawItemsSprites() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  DrawPanel(menu2Sprite, w / 2 - 250 * s, 110 * s, 300 * s, 225 * s, true);
  DrawPanel(menu7Sprite, w / 2 - 250 * s, h / 2 + 140 * s, 500 * s, 150 * s, true);
  // Before an item is chosen, the arrow follows listRow at 160*s in 28*s steps. This matches the
  // item names in DrawItemsText.
  if (!itemChosen) {
    DrawArrow(w / 2 - 298 * s, 160 * s + 28 * s * static_cast<float>(listRow));
    return;
  }
  // Non-healing items open the yes/no panel, and the arrow points at choice.
  if (chosenItem.category != kHealItem) {
    DrawPanel(menu9Sprite, w / 2 + 110 * s, 160 * s, 250 * s, 125 * s, true);
    DrawArrow(w / 2 + 62 * s, 210 * s + 28 * s * static_cast<float>(choice));
    return;
  }
  menu2Sprite.Draw(w / 2 + 70 * s, 110 * s, 300 * s, 300 * s);
  // Face rows are one face height plus 20 apart, scaled.
  const float step = (static_cast<float>(faceSprites[0].height) + 20) * s;
  for (int i = 0; i < FormationSize(); ++i) {
    const int m = MemberAt(i);
    // A negative member is skipped, but its row keeps its place because y comes from i.
    if (m < 0) continue;
    const float y = static_cast<float>(i) * step;
    DrawFace(m, w / 2 + 100 * s, 160 * s + y);
    DrawGauge(hpGaugeSprite, w / 2 + 180 * s, 180 * s + y, party->members[m].hp, 0, party->members[m].maxHp);
  }
  // The edge follows memberCursor in the same steps as the face rows.
  DrawEdge(w / 2 + 95 * s, 155 * s + static_cast<float>(memberCursor) * step);
}

void CDungeonScene::DrawItemsText() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  const std::vector<InventoryEntry>& items = party->items;
  Write(w / 2 - 160 * s, 125 * s, "アイテム", TEXT_BLUE);
  for (int r = 0; r < kScrollListRows; ++r) {
    const std::size_t e = static_cast<std::size_t>(listTop + r);
    // Entries past the end of the list, or with a null record, leave their row blank; the red
    // highlight follows listRow.
    if (e >= items.size() || items[e].record == nullptr) continue;
    Write(w / 2 - 235 * s, 160 * s + 28 * s * static_cast<float>(r), items[e].record->name.c_str(),
          r == listRow ? TEXT_RED : TEXT_WHITE);
  }
  Write(w / 2 - 32 * s, h / 2 + 155 * s, "解説", TEXT_BLUE);
  // Right after the last row's item is used there is nothing under the cursor.
  const int row = listTop + listRow;
  // Checks the absolute index listTop + listRow against the list before reading the record.
  if (row >= 0 && static_cast<std::size_t>(row) < items.size() && items[static_cast<std::size_t>(row)].record) {
    const InventoryRecord& item = *items[static_cast<std::size_t>(row)].record;
    char line[kFormatTextSize];
    // The info line is written only when ItemInfoLine reports success; the description is written
    // regardless.
    if (ItemInfoLine(item, line, sizeof line)) Write(w / 2 - 235 * s, h / 2 + 190 * s, line);
    Write(w / 2 - 235 * s, h / 2 + 220 * s, item.description.c_str());
  }
  if (!itemChosen) return;
  // The heal target prompt; the faces and HP gauges come from DrawItemsSprites.
  if (chosenItem.category == kHealItem) {
    Write(w / 2 + 100 * s, 125 * s, "誰に使いますか？", TEXT_BLUE);
    return;
  }
  Write(w / 2 + 130 * s, 175 * s, "脱出しますか？", TEXT_BLUE);
  // The escape choices are written at 30*s spacing, with the one equal to choice in red.
  for (std::size_t i = 0; i < escapeChoices.size(); ++i) {
    WriteCentred(w / 2 + 235 * s, 210 * s + 30 * s * static_cast<float>(i), escapeChoices[i].c_str(),
                 static_cast<int>(i) == choice ? TEXT_RED : TEXT_WHITE);
  }
}
