// The menu page: a veil over the whole screen with the key guide on it, the six entries at
// the left margin with the arrow and the gold, or the open dialog under its heading. The
// status and the title's question are drawn here, the other dialogs in files of their own.
#include "core/format_text.h"
#include "data/equipment_changes.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"

// Draws the menu's frames and guide before its text. Without an open dialog it draws only the
// arrow on the entry list; otherwise it draws the heading frame and hands off to the open entry's
// sprite pass.
void CDungeonScene::DrawMenuSprites(bool showHelp) {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  const float top = static_cast<float>(config.titleBarHeight);
  // A 1216 × 608 veil centred on the screen, scaled horizontally by sx and vertically by s.
  screenShadeSprite.Draw(w / 2 - 608 * sx, h / 2 - 304 * s, 1216 * sx, 608 * s);
  // The key guide is drawn only when a help bar exists.
  if (helpBar) helpBar->DrawDungeon(showHelp, 0, 1, static_cast<float>(dashBonus), false);
  if (!subDialogOpen) {
    // Entry rows start 35 unscaled units below the title bar and are 30*s apart, matching the
    // option text in DrawMenuText.
    DrawArrow(10 * s, top + 35 + 30 * s * static_cast<float>(entry));
    return;
  }
  // The heading frame; DrawMenuText centres the entry's name in it at top + 25*s.
  DrawPanel(titleFrameSprite, w / 2 - 93.75f * s, top + 10 * s, 187.5f * s, 56.25f * s, true);
  // Entries without a case get only the veil and heading.
  switch (entry) {
    case MENU_FORMATION: DrawFormationSprites(); break;
    case MENU_STATUS: DrawStatusSprites(); break;
    case MENU_EQUIPMENT: DrawEquipmentSprites(); break;
    case MENU_ITEMS: DrawItemsSprites(); break;
    case MENU_TITLE: DrawTitleSprites(); break;
    default: break;
  }
}

void CDungeonScene::DrawMenuText() {
  const float s = config.scaleY, sx = config.scaleX;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  const float top = static_cast<float>(config.titleBarHeight);
  // With no dialog open, this writes the entry list and the gold.
  if (!subDialogOpen) {
    for (std::size_t i = 0; i < menuOptions.size(); ++i)
      Write(65 * s, top + 35 + 30 * s * static_cast<float>(i), menuOptions[i].c_str());
    char gold[kFormatTextSize];
    // %5d pads the gold to five columns, so 1234 prints as "GOLD: 1234 ".
    FormatText(gold, "GOLD:%5d ", party->gold);
    Write(w / 2 + 220 * sx, h / 2 + 250 * s, gold);
    return;
  }
  // The heading is written only when entry indexes a real option name.
  if (entry >= 0 && static_cast<std::size_t>(entry) < menuOptions.size())
    WriteCentred(w / 2, top + 25 * s, menuOptions[static_cast<std::size_t>(entry)].c_str());
  switch (entry) {
    case MENU_FORMATION: DrawFormationText(); break;
    case MENU_STATUS: DrawStatusText(); break;
    case MENU_EQUIPMENT: DrawEquipmentText(); break;
    case MENU_ITEMS: DrawItemsText(); break;
    case MENU_TITLE: DrawTitleText(); break;
    default: break;
  }
}

// Nothing is drawn when no member is under the cursor.
void CDungeonScene::DrawStatusSprites() {
  const int m = MemberAt(memberCursor);
  if (m < 0) return;
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width);
  const CharacterRecord& member = party->members[m];
  DrawFace(m, w / 2 - static_cast<float>(faceSprites[0].width) * s / 2, 110 * s);
  DrawPanel(menu6Sprite, w / 2 - 250 * s, 185 * s, 500 * s, 300 * s, true);
  DrawGauge(hpGaugeSprite, w / 2 - 13 * s, 298 * s, member.hp, 0, member.maxHp);
  // The EXP gauge takes the level's starting total and the next level's total as its bounds, where
  // the HP gauge runs from 0 to maxHp.
  DrawGauge(expGaugeSprite, w / 2 - 13 * s, 328 * s, member.exp, member.levelStartExp, member.nextLevelExp);
}

void CDungeonScene::DrawStatusText() {
  // Eight labels, paired row by row with values[0..7].
  static const char* const kLabels[] = {"名前", "Lv", "ポジション", "HP", "EXP", "武器", "防具", "装飾品"};
  static const char* const kPlaces[] = {"前方", "中央", "後方"};
  const int m = MemberAt(memberCursor);
  if (m < 0) return;
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width);
  const CharacterRecord& member = party->members[m];
  char values[8][kFormatTextSize];
  FormatText(values[0], "：%s", member.name.c_str());
  FormatText(values[1], "：%d", member.level);
  // Cursor rows 0 to 2 name a formation place; any other row reads "待機".
  FormatText(values[2], "：%s", memberCursor < 3 ? kPlaces[memberCursor] : "待機");
  // The HP and EXP lines get only the colon, because the gauges drawn in DrawStatusSprites carry
  // those values.
  FormatText(values[3], "：");  // the gauges show HP and EXP
  FormatText(values[4], "：");
  FormatText(values[5], "：%s", SlotName(WornWeapon(*party, m)));
  FormatText(values[6], "：%s", SlotName(member.armor));
  FormatText(values[7], "：%s", SlotName(member.accessory));
  for (int r = 0; r < 8; ++r) {
    const float y = 205 * s + 30 * s * static_cast<float>(r);
    Write(w / 2 - 225 * s, y, kLabels[r]);
    Write(w / 2 - 45 * s, y, values[r]);
  }
}

void CDungeonScene::DrawTitleSprites() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  DrawPanel(menu7Sprite, w / 2 - 300 * s, h / 2 - 75 * s, 600 * s, 150 * s, true);
  // Choices sit two rows below the question. For example, choice 0 gives an arrow at h/2 + 3*s
  // beside text at h/2.
  DrawArrow(w / 2 - 100 * s, h / 2 - 57 * s + 30 * s * static_cast<float>(choice + 2));
}

void CDungeonScene::DrawTitleText() {
  const float s = config.scaleY;
  const float w = static_cast<float>(config.width), h = static_cast<float>(config.height);
  Write(w / 2 - 255 * s, h / 2 - 60 * s, "本当にタイトル画面にもどりますか？");
  for (std::size_t i = 0; i < titleChoices.size(); ++i) {
    // Each choice is centred two or more rows below the question, with the one equal to choice in
    // red.
    WriteCentred(w / 2, h / 2 - 60 * s + 30 * s * static_cast<float>(i + 2), titleChoices[i].c_str(),
                 static_cast<int>(i) == choice ? TEXT_RED : TEXT_WHITE);
  }
}
