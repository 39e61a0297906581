// The equipment screen. First level: the three faces and back, with the highlighted
// member's equipment. Second and third: the member, the kinds, the list of the highlighted
// kind (a preview at the kind level) and, in the list, the DATA panel of its entry.
#include <cstdio>

#include "data/player_data.h"
#include "scenes/town_item_kinds.h"
#include "scenes/town_scene.h"

namespace {


// Slot i of the first level: three faces and back, fw + 20 apart, centred.
float SlotX(int i, float cx, float faceWidth, float s) {
  // Slot centres lie (fw + 20) * s apart, 1.5 steps either side of cx, and subtracting half a face
  // width gives the left edge. With fw 64, s 1 and cx 400, slot 0 starts at 242 and slot 3, the
  // back slot, at 494.
  return cx - 1.5f * (faceWidth + 20) * s + static_cast<float>(i) * (faceWidth + 20) * s - faceWidth * s / 2;
}

}  // namespace

void CTownScene::DrawEquipmentSprites() {
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = config.width / 2.0f;
  const float fw = static_cast<float>(faceSize.width);
  DrawTitleBox();
  // First level: the faces follow memberOrder and the shade box marks back; the equipment box
  // appears only while a member, not back, is highlighted.
  if (!selectOpen) {
    for (int i = 0; i < 3; ++i) DrawFace(memberOrder[static_cast<std::size_t>(i)], SlotX(i, cx, fw, s), 110 * s);
    DrawShadeBox(SlotX(3, cx, fw, s), 110 * s);
    DrawEdge(SlotX(subCursor, cx, fw, s) - 5 * s, 105 * s);
    if (subCursor < 3) DrawBox(3, cx - 150 * sx, 180 * s, 300 * sx, 150 * s);
    return;
  }
  DrawFace(EquipMember(), cx - fw * s / 2, 110 * s);
  DrawEdge(cx - (fw + 10) * s / 2, 105 * s);
  DrawBox(2, cx - 120 * s, 210 * s, 300 * s, 225 * s);
  DrawBox(4, 100 * s, 190 * s, 150 * s, 150 * s);
  DrawBox(5, cx + 50 * s, 100 * s, 300 * s, 100 * s);
  // The arrow follows the list row at list level and the kind row otherwise; both use the 28 * s
  // spacing of the matching text rows.
  if (listOpen) {
    DrawArrow(cx - 168 * s, 260 * s + 28 * s * static_cast<float>(listRow));
    DrawBox(7, cx - 250 * s, config.height / 2.0f + 140 * s, 500 * s, 150 * s);
  } else {
    DrawArrow(50 * s, 240 * s + 28 * s * static_cast<float>(kindCursor));
  }
}

void CTownScene::DrawEquipmentText() {
  const float s = config.scaleY;
  const float sx = config.scaleX;
  const float cx = config.width / 2.0f;
  const float fw = static_cast<float>(faceSize.width);
  DrawTitleText();
  if (!selectOpen) {
    Text(boldFont, static_cast<int>(SlotX(3, cx, fw, s)), static_cast<int>(127 * s), "戻る", TOWN_WHITE);
    if (subCursor >= 3) return;
    // subCursor is a slot; memberOrder maps it to the member whose worn equipment is listed.
    const int m = memberOrder[static_cast<std::size_t>(subCursor)];
    CentredText(boldFont, cx, 16, static_cast<int>(190 * s), "現在の装備", TOWN_CYAN);
    const char* lines[3] = {SlotName(WornWeapon(*party, m)), SlotName(party->members[m].armor),
                            SlotName(party->members[m].accessory)};
    for (int k = 0; k < 3; ++k) {
      Text(boldFont, static_cast<int>(cx - 128 * sx), static_cast<int>(230 * s + 28 * static_cast<float>(k) * s),
           lines[k], TOWN_WHITE);
    }
    return;
  }

  const int m = EquipMember();
  const CharacterRecord& member = party->members[m];
  CentredText(boldFont, cx + 200 * s, 16, static_cast<int>(115 * s), "現在の装備", TOWN_CYAN);
  // Kind 0 is the weapon, 1 the armor, and any other value the accessory.
  const char* worn = kindCursor == 0   ? SlotName(WornWeapon(*party, m))
                     : kindCursor == 1 ? SlotName(member.armor)
                                       : SlotName(member.accessory);
  Text(boldFont, static_cast<int>(cx + 65 * s), static_cast<int>(150 * s), worn, TOWN_WHITE);
  CentredText(boldFont, 175 * s, 16, static_cast<int>(205 * s), "装備", TOWN_CYAN);
  for (int i = 0; i < 3; ++i) {
    Text(boldFont, static_cast<int>(115 * s), static_cast<int>(240 * s + 28 * static_cast<float>(i) * s),
         equipKindCaptions[static_cast<std::size_t>(i)].c_str(), i == kindCursor ? TOWN_LIGHT_RED : TOWN_WHITE);
  }
  CentredText(boldFont, cx + 30 * s, 16, static_cast<int>(225 * s),
              equipKindCaptions[static_cast<std::size_t>(kindCursor)].c_str(), TOWN_CYAN);
  DrawEquipListText(m);
}

// The rows of the highlighted kind's list and, at the list level, the DATA panel.
void CTownScene::DrawEquipListText(int m) {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const float cy = config.height / 2.0f;
  const CharacterRecord& member = party->members[m];
  const int x = static_cast<int>(cx - 105 * s);
  auto rowY = [&](int r) { return static_cast<int>(260 * s + 28 * static_cast<float>(r) * s); };
  auto highlighted = [&](int r) { return listOpen && r == listRow; };

  const InventoryRecord* panelRecord = nullptr;  // the highlighted entry's, at the list level
  const char* panelDescription = nullptr;
  int panelKind = m;
  // Accessories share one list, party->accessories. An entry with no record leaves its row blank.
  // The row just past the last entry is the no-equipment choice, green while the member wears no
  // accessory.
  if (kindCursor == 2) {
    const int count = static_cast<int>(party->accessories.size());
    for (int r = 0; r < kTownListRows; ++r) {
      const int e = listScroll + r;
      if (e < count) {
        const AccessoryEntry& entry = party->accessories[static_cast<std::size_t>(e)];
        if (entry.record == nullptr) continue;
        // Green wins over the highlight, so an equipped entry under the cursor stays green.
        const TownColour colour = entry.equipped ? TOWN_GREEN : highlighted(r) ? TOWN_LIGHT_RED : TOWN_WHITE;
        Text(boldFont, x, rowY(r), entry.record->name.c_str(), colour);
        // Accessory rows set only the description, so their panel shows no info line.
        if (highlighted(r)) panelDescription = entry.record->description.c_str();
      } else if (e == count) {
        const TownColour colour = member.accessory == nullptr ? TOWN_GREEN
                                  : highlighted(r)            ? TOWN_LIGHT_RED
                                                              : TOWN_WHITE;
        Text(boldFont, x, rowY(r), "装備無し", colour);
      }
    }
  } else {
    // Weapons come from the member's own list, reached through the member pointer
    // TownItemKind(m).owned; armor comes from the shared wearableArmors. A row is green when its
    // id matches the worn item's.
    const std::vector<InventoryEntry>& list =
        kindCursor == 0 ? party->*TownItemKind(m).owned : party->wearableArmors;
    const InventoryRecord* worn = kindCursor == 0 ? WornWeapon(*party, m) : member.armor;
    // panelKind picks the TownItemKind entry whose info formats the panel: the member's own for
    // weapons, KIND_ARMOR for armor.
    if (kindCursor == 1) panelKind = KIND_ARMOR;
    for (int r = 0; r < kTownListRows; ++r) {
      const std::size_t e = static_cast<std::size_t>(listScroll + r);
      if (e >= list.size() || list[e].record == nullptr) continue;
      const InventoryRecord* record = list[e].record;
      const TownColour colour = worn != nullptr && worn->id == record->id ? TOWN_GREEN
                                : highlighted(r)                       ? TOWN_LIGHT_RED
                                                                       : TOWN_WHITE;
      Text(boldFont, x, rowY(r), record->name.c_str(), colour);
      if (highlighted(r)) panelRecord = record;
    }
    if (panelRecord) panelDescription = panelRecord->description.c_str();
  }

  // No panel appears outside the list level, or when the highlighted row is blank or is the
  // no-equipment row, since neither sets a description.
  if (!listOpen || panelDescription == nullptr) return;
  Text(boldFont, static_cast<int>(cx - 32 * s), static_cast<int>(cy + 155 * s), "DATA", TOWN_CYAN);
  char info[256];
  // The info line appears only when the kind's info call returns true; the description line is
  // written either way.
  if (panelRecord && TownItemKind(panelKind).info(*panelRecord, info, sizeof info)) {
    Text(boldFont, static_cast<int>(cx - 235 * s), static_cast<int>(cy + 190 * s), info, TOWN_WHITE);
  }
  Text(boldFont, static_cast<int>(cx - 235 * s), static_cast<int>(cy + 220 * s), panelDescription, TOWN_WHITE);
}
