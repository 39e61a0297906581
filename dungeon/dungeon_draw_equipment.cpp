// The equipment dialog. Choosing the member: the faces of the formation and back, with the
// highlighted member's equipment. Then the member, the categories, what the member wears of
// the highlighted one and its list (worn green, cursor red), and in the list the DATA panel
// of the row under the cursor.
#include "core/format_text.h"
#include "core/scroll_list.h"
#include "data/equipment_changes.h"
#include "data/item_info_lines.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d.h"

namespace {

// Category numbers as held in equipCategory; any value other than these two is treated as the
// accessory category by the text and list code below.
constexpr int kCategoryWeapon = 0;
constexpr int kCategoryArmor = 1;

// The info line of the weapon slot of member 0, 1 and 2.
bool (*const kWeaponInfo[3])(const InventoryRecord&, char*, std::size_t) = {WeaponInfoLine, GloveInfoLine,
                                                                            StaffInfoLine};

}  // namespace

// Draws the frames before the text. While no member is chosen, it lays the formation's faces in a
// centred row with a dimmed back slot after them. Once a member is chosen, it shows that member's
// face and the category, current-equipment and list panels, with the arrow on the categories or
// the list rows.
void CDungeonScene::DrawEquipmentSprites() {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  const float f = static_cast<float>(faceSprites[0].width);
  const int n = FormationSize();
  if (!equipMemberChosen) {
    // Spacing between face slots: one face width plus a 20-unit gap, scaled by the vertical scale.
    const float g = (f + 20) * s;
    // Centres the row. For example, with w 800, f 64, s 1 and n 3: g is 84 and left is 400 − 126 −
    // 32 = 242. The faces land at 242, 326 and 410, and the back slot at 494.
    const float left = w / 2 - static_cast<float>(n) * g / 2 - f * s / 2;
    for (int i = 0; i < n; ++i) DrawFace(MemberAt(i), left + static_cast<float>(i) * g, 110 * s);
    // The slot sprite is tinted a translucent black (alpha 64, colour 0) before it is drawn as the
    // back slot.
    E3DSetSpriteARGB(slotSprite.id, E3DCOLOR4UC{64, 0, 0, 0});
    slotSprite.Draw(left + static_cast<float>(n) * g, 110 * s, 64 * s, 64 * s);  // back
    // The edge moves one g per cursor step, so a memberCursor of n lands on the back slot.
    DrawEdge(left - 5 * s + static_cast<float>(memberCursor) * g, 105 * s);
    // The current-equipment panel appears only while a member is highlighted, not the back slot.
    if (memberCursor < n) DrawPanel(menu3Sprite, w / 2 - 150 * sx, 180 * s, 300 * sx, 150 * s, true);
    return;
  }
  DrawFace(MemberAt(memberCursor), w / 2 - f * s / 2, 110 * s);
  DrawEdge(w / 2 - (f + 10) * s / 2, 105 * s);
  DrawPanel(menu2Sprite, w / 2 - 120 * s, 210 * s, 300 * s, 225 * s, true);
  DrawPanel(menu4Sprite, 100 * s, 190 * s, 150 * s, 150 * s, true);
  DrawPanel(menu5Sprite, w / 2 + 50 * s, 100 * s, 300 * s, 100 * s, true);
  // With the list closed, the arrow walks the category rows at 240*s in 28*s steps. These match
  // the category names written in DrawEquipmentText.
  if (!equipListOpen) {
    DrawArrow(50 * s, 240 * s + 28 * s * static_cast<float>(equipCategory));
    return;
  }
  // With the list open, the arrow uses the list's row spacing (260*s, 28*s steps), as rowY does in
  // DrawEquipmentList.
  DrawArrow(w / 2 - 168 * s, 260 * s + 28 * s * static_cast<float>(listRow));
  // The DATA panel frame; DrawEquipmentList writes its heading and lines inside it, from h/2 +
  // 155*s downward.
  DrawPanel(menu7Sprite, w / 2 - 250 * s, h / 2 + 140 * s, 500 * s, 150 * s, true);
}

void CDungeonScene::DrawEquipmentText() {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width);
  const int n = FormationSize();
  // A negative index from MemberAt means no member is under the cursor. Every member-dependent
  // line below returns early in that case.
  const int m = MemberAt(memberCursor);
  if (!equipMemberChosen) {
    const float f = static_cast<float>(faceSprites[0].width);
    const float g = (f + 20) * s;
    // The same left and g as in DrawEquipmentSprites, so "戻る" sits on the back slot. Both formulas
    // must change together.
    const float left = w / 2 - static_cast<float>(n) * g / 2 - f * s / 2;
    Write(left + static_cast<float>(n) * g, 127 * s, "戻る");
    if (m < 0) return;
    WriteCentred(w / 2, 190 * s, "現在の装備", TEXT_BLUE, 16);
    const CharacterRecord& member = party->members[m];
    // Weapon, armour and accessory in that order, one per line at 28*s spacing inside the panel
    // drawn by the sprite pass.
    const char* worn[3] = {SlotName(WornWeapon(*party, m)), SlotName(member.armor), SlotName(member.accessory)};
    for (int k = 0; k < 3; ++k) Write(w / 2 - 128 * sx, 230 * s + 28 * s * static_cast<float>(k), worn[k]);
    return;
  }
  if (m < 0) return;
  const CharacterRecord& member = party->members[m];
  WriteCentred(w / 2 + 200 * s, 115 * s, "現在の装備", TEXT_BLUE, 16);
  // Picks the one worn item of the highlighted category. Any category other than weapon or armour
  // shows the accessory.
  const char* worn = equipCategory == kCategoryWeapon  ? SlotName(WornWeapon(*party, m))
                     : equipCategory == kCategoryArmor ? SlotName(member.armor)
                                                       : SlotName(member.accessory);
  Write(w / 2 + 65 * s, 150 * s, worn);
  WriteCentred(175 * s, 205 * s, "装備", TEXT_BLUE, 16);
  for (std::size_t i = 0; i < equipCategories.size(); ++i) {
    Write(115 * s, 240 * s + 28 * s * static_cast<float>(i), equipCategories[i].c_str(),
          static_cast<int>(i) == equipCategory ? TEXT_RED : TEXT_WHITE);
  }
  // The heading is written only when equipCategory indexes a real category name.
  if (equipCategory >= 0 && static_cast<std::size_t>(equipCategory) < equipCategories.size())
    WriteCentred(w / 2 + 30 * s, 225 * s, equipCategories[static_cast<std::size_t>(equipCategory)].c_str(), TEXT_BLUE, 16);
  // The list is drawn even while closed, so the highlighted category's contents show before the
  // player enters it.
  DrawEquipmentList(m);
}

// The six visible rows of the highlighted category's list and, with the list open and the
// cursor on a real row, the DATA panel.
void CDungeonScene::DrawEquipmentList(int m) {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  const CharacterRecord& member = party->members[m];
  // Row r sits 28*s below row r − 1, starting at 260*s. This must match the arrow in
  // DrawEquipmentSprites.
  auto rowY = [&](int r) { return 260 * s + 28 * s * static_cast<float>(r); };
  // Green for the worn item takes precedence over red for the cursor. A cursor row holding the
  // worn item therefore stays green.
  auto colour = [&](bool worn, int r) {
    return worn ? TEXT_GREEN : equipListOpen && r == listRow ? TEXT_RED : TEXT_WHITE;
  };
  const float x = w / 2 - 105 * s;
  // Only the weapon and armour branches set panel. Accessories get a description but no info line.
  const InventoryRecord* panel = nullptr;  // the cursor row's record, for its info line
  const char* description = nullptr;
  bool (*info)(const InventoryRecord&, char*, std::size_t) = nullptr;

  if (equipCategory == kCategoryWeapon || equipCategory == kCategoryArmor) {
    const bool weapons = equipCategory == kCategoryWeapon;
    const std::vector<InventoryEntry>& list = weapons ? OwnedWeapons(*party, m) : party->wearableArmors;
    const InventoryRecord* wornRecord = weapons ? WornWeapon(*party, m) : member.armor;
    // kWeaponInfo has three entries, so m is used here as a member index of 0, 1 or 2.
    info = weapons ? kWeaponInfo[m] : ArmorInfoLine;
    for (int r = 0; r < kScrollListRows; ++r) {
      // listTop is the first list entry shown. Rows past the end of the list, or holding a null
      // record, are left blank.
      const std::size_t e = static_cast<std::size_t>(listTop + r);
      if (e >= list.size() || list[e].record == nullptr) continue;
      const InventoryRecord* record = list[e].record;
      // Worn is decided by record id, not by pointer identity.
      Write(x, rowY(r), record->name.c_str(), colour(wornRecord && wornRecord->id == record->id, r));
      if (equipListOpen && r == listRow) panel = record;
    }
    if (panel) description = panel->description.c_str();
  } else {
    // Accessory rows: one per owned accessory, then one extra "装備無し" row at index count. For
    // example, with 2 accessories and listTop 0, rows 0 and 1 show them and row 2 shows "装備無し".
    const int count = static_cast<int>(party->accessories.size());
    for (int r = 0; r < kScrollListRows; ++r) {
      const int e = listTop + r;
      if (e < count) {
        const AccessoryEntry& entry = party->accessories[static_cast<std::size_t>(e)];
        if (entry.record == nullptr) continue;
        // Here green comes from the entry's own equipped flag, not from comparing with
        // member.accessory.
        Write(x, rowY(r), entry.record->name.c_str(), colour(entry.equipped != 0, r));
        if (equipListOpen && r == listRow) description = entry.record->description.c_str();
      } else if (e == count) {
        // The "none" row is green when the member wears no accessory. With the cursor on it,
        // description stays null and no DATA panel is written.
        Write(x, rowY(r), "装備無し", colour(member.accessory == nullptr, r));
      }
    }
  }

  // The DATA text needs both an open list and a record under the cursor.
  if (!equipListOpen || description == nullptr) return;
  Write(w / 2 - 32 * s, h / 2 + 155 * s, "DATA", TEXT_BLUE);
  char line[kFormatTextSize];
  // The info line is written only when a formatter exists and reports success; the description is
  // written regardless.
  if (panel && info && info(*panel, line, sizeof line)) Write(w / 2 - 235 * s, h / 2 + 190 * s, line);
  Write(w / 2 - 235 * s, h / 2 + 220 * s, description);
}
