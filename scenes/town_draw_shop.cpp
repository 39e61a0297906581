// The shop screen: buy and back; the categories; the category's list with prices; under it
// the DATA panel of the highlighted entry or the refusal message; the purchase prompt over
// the list.
#include <cstdio>

#include "data/item_db.h"
#include "data/player_data.h"
#include "scenes/town_item_kinds.h"
#include "scenes/town_scene.h"

namespace {

// Slot i of the first level: buy and back, fw + 20 apart, centred.
float SlotX(int i, float cx, float faceWidth, float s) {
  // Centres two faceWidth-wide boxes with a 20-pixel gap between them. With faceWidth 100, s 1 and
  // cx 400, slot 0 starts at 400 - 60 - 50 = 290 and slot 1 at 290 + 120 = 410, leaving 390 to 410
  // as the gap.
  return cx - (faceWidth + 20) * s / 2 + static_cast<float>(i) * (faceWidth + 20) * s - faceWidth * s / 2;
}

}  // namespace

void CTownScene::DrawShopSprites() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float fw = static_cast<float>(faceSize.width);
  DrawTitleBox();
  for (int i = 0; i < 2; ++i) DrawShadeBox(SlotX(i, cx, fw, s), 110 * s);
  // The edge is drawn 5·s up and left of the box under subCursor, so it frames either buy or back.
  DrawEdge(SlotX(subCursor, cx, fw, s) - 5 * s, 105 * s);
  // Everything below belongs to the category step reached through buy; while that step is closed,
  // only the two top boxes show.
  if (!selectOpen) return;
  DrawBox(8, 100 * s, 190 * s, 150 * s, 200 * s);
  // The list box and the DATA panel box give way to the smaller purchase box while the prompt is
  // open.
  if (!buyPromptOpen) DrawBox(6, cx - 120 * s, 210 * s, 500 * s, 225 * s);
  if (listOpen && !buyPromptOpen) DrawBox(7, 97 * s, config.height / 2.0f + 140 * s, 500 * s, 150 * s);
  if (buyPromptOpen) DrawBox(9, cx - 120 * s, 210 * s, 250 * s, 125 * s);
  // The arrow follows the innermost open level: the prompt choices, else the list row, else the
  // category cursor. The prompt and the list share a 28·s step from 260·s.
  if (buyPromptOpen) {
    DrawArrow(cx - 168 * s, 260 * s + 28 * s * static_cast<float>(yesNoCursor));
  } else if (listOpen) {
    DrawArrow(cx - 168 * s, 260 * s + 28 * s * static_cast<float>(listRow));
  } else {
    DrawArrow(50 * s, 240 * s + 28 * s * static_cast<float>(kindCursor));
  }
}

void CTownScene::DrawShopText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float fw = static_cast<float>(faceSize.width);
  DrawTitleText();
  const char* const slots[2] = {"買う", "戻る"};
  for (int i = 0; i < 2; ++i) {
    // Each caption is placed 3·s inside the box that SlotX gives for it.
    Text(boldFont, static_cast<int>(SlotX(i, cx, fw, s) + 3 * s), static_cast<int>(130 * s), slots[i], TOWN_WHITE);
  }
  if (selectOpen) {
    CentredText(boldFont, 175 * s, 16, static_cast<int>(205 * s), "装備", TOWN_CYAN);
    for (int i = 0; i < kShopCategories; ++i) {
      Text(boldFont, static_cast<int>(115 * s), static_cast<int>(240 * s + 28 * static_cast<float>(i) * s),
           shopCategories[static_cast<std::size_t>(i)].c_str(), i == kindCursor ? TOWN_LIGHT_RED : TOWN_WHITE);
    }
    // While the prompt is open, the category's list and its panel are not drawn; only the question
    // and its two choices are.
    if (buyPromptOpen) {
      CentredText(boldFont, cx + 10 * s, 16, static_cast<int>(225 * s), "購入しますか？", TOWN_CYAN);
      for (int i = 0; i < 2; ++i) {
        CentredText(boldFont, cx + 10 * s, 16, static_cast<int>(260 * s + 30 * static_cast<float>(i) * s),
                    saveYesNo[static_cast<std::size_t>(i)].c_str(), i == yesNoCursor ? TOWN_RED : TOWN_WHITE);
      }
    } else {
      // The category name heads the list column, then DrawShopListText draws the rows and the
      // panel.
      CentredText(boldFont, cx + 130 * s, 16, static_cast<int>(225 * s),
                  shopCategories[static_cast<std::size_t>(kindCursor)].c_str(), TOWN_CYAN);
      DrawShopListText();
    }
  }
  DrawGoldLine();
}

void CTownScene::DrawShopListText() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  // The kind row supplies the shop list's size, its entries and the ownership test, so this one
  // loop serves all five categories.
  const TownItemKindRow& kind = TownItemKind(kindCursor);
  const int count = kind.shopCount(*itemDb);
  const InventoryRecord* highlightedRecord = nullptr;
  // Only kTownListRows entries from listScroll on are drawn, and the loop stops early at the end
  // of the list. For example, with 8 entries and listScroll 4, the first four rows show entries 4
  // to 7 and the rest stay empty.
  for (int r = 0; r < kTownListRows; ++r) {
    const int e = listScroll + r;
    if (e >= count) break;
    const InventoryRecord& record = kind.shopEntry(*itemDb, e);
    const bool highlighted = listOpen && r == listRow;
    // The highlighted record is kept for the DATA panel drawn after the loop. It stays null while
    // the list is closed or when the highlighted row lies past the end.
    if (highlighted) highlightedRecord = &record;
    // Owned entries stay green even when highlighted, so ownership takes precedence over the
    // highlight colour.
    const TownColour colour = (party->*kind.owns)(record.id) ? TOWN_GREEN
                              : highlighted                 ? TOWN_LIGHT_RED
                                                            : TOWN_WHITE;
    const int y = static_cast<int>(260 * s + 28 * static_cast<float>(r) * s);
    Text(boldFont, static_cast<int>(cx - 105 * s), y, record.name.c_str(), colour);
    char price[256];
    // sortKey is printed as the price, right-aligned in five digits.
    std::snprintf(price, sizeof price, "%5d GOLD", record.sortKey);
    Text(boldFont, static_cast<int>(cx + 200 * s), y, price, colour);
  }
  // The panel below the list appears only once the list itself is open.
  if (!listOpen) return;

  const float panelX = 250 * s + 100 * config.scaleX;
  // While shopMessageShown is set, the message takes the panel's place and no DATA lines are
  // drawn.
  if (shopMessageShown) {
    Text(boldFont, static_cast<int>(panelX - 80 * s), static_cast<int>(cy + 155 * s), "メッセージ", TOWN_CYAN);
    Text(boldFont, static_cast<int>(panelX - 240 * s), static_cast<int>(cy + 190 * s), shopMessage.c_str(), TOWN_WHITE);
    return;
  }
  if (highlightedRecord == nullptr) return;
  Text(boldFont, static_cast<int>(panelX - 32 * s), static_cast<int>(cy + 155 * s), "DATA", TOWN_CYAN);
  char info[256];
  // The info line is skipped when the kind's writer reports none, but the description is still
  // drawn on the line below it.
  if (kind.info(*highlightedRecord, info, sizeof info)) {
    Text(boldFont, static_cast<int>(panelX - 240 * s), static_cast<int>(cy + 190 * s), info, TOWN_WHITE);
  }
  Text(boldFont, static_cast<int>(panelX - 240 * s), static_cast<int>(cy + 220 * s),
       highlightedRecord->description.c_str(), TOWN_WHITE);
}
