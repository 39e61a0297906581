// The status screen of one member: face, name, level, place, HP and EXP gauges, equipment.
#include <cstdio>

#include "data/player_data.h"
#include "scenes/town_item_kinds.h"
#include "scenes/town_scene.h"

namespace {

// A gauge's filled share; empty when the range is empty, never past either end.
float Fraction(int value, int low, int high) {
  // The range is computed in double so that high - low cannot overflow int. For example, exp 150
  // between 100 and 300 gives 0.25, while exp 350 clamps to 1.
  const double range = static_cast<double>(high) - low;
  if (range <= 0) return 0.0f;
  const double f = (static_cast<double>(value) - low) / range;
  return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
}


}  // namespace

void CTownScene::DrawStatusSprites() {
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  // subCursor indexes memberOrder, which lists the formation first and the remaining members after
  // it, so members outside the formation can be shown too.
  const int m = memberOrder[static_cast<std::size_t>(subCursor)];
  const CharacterRecord& member = party->members[m];
  DrawTitleBox();
  DrawFace(m, cx - static_cast<float>(faceSize.width) * s / 2, 110 * s);
  DrawBox(6, cx - 250 * s, 185 * s, 500 * s, 300 * s);
  // HP fills from zero to maxHp, while EXP fills only over the current level's span, from
  // levelStartExp to nextLevelExp.
  DrawGauge(hpGaugeSprite, cx - 13 * s, 298 * s, Fraction(member.hp, 0, member.maxHp));
  DrawGauge(expGaugeSprite, cx - 13 * s, 328 * s, Fraction(member.exp, member.levelStartExp, member.nextLevelExp));
}

void CTownScene::DrawStatusText() {
  static const char* const kLabels[] = {"名前", "Lv", "ポジション", "HP", "EXP", "武器", "防具", "装飾品"};
  static const char* const kPlaces[] = {"前方", "中央", "後方"};
  const float s = config.scaleY;
  const float cx = config.width / 2.0f;
  const int m = memberOrder[static_cast<std::size_t>(subCursor)];
  const CharacterRecord& member = party->members[m];
  // memberOrder starts with the formation's members in formation order, so a cursor within the
  // formation's size is read as that member's place and indexes kPlaces; any other member is shown
  // as waiting.
  const bool inFormation = static_cast<std::size_t>(subCursor) < party->formation.size();

  // There is one value string per label in kLabels. HP and EXP get only the colon, because
  // DrawStatusSprites draws their gauges.
  char values[8][256];
  std::snprintf(values[0], sizeof values[0], "：%s", member.name.c_str());
  std::snprintf(values[1], sizeof values[1], "：%d", member.level);
  std::snprintf(values[2], sizeof values[2], "：%s", inFormation ? kPlaces[subCursor] : "待機");
  std::snprintf(values[3], sizeof values[3], "：");
  std::snprintf(values[4], sizeof values[4], "：");
  // The weapon is looked up through WornWeapon on the party, while the armour and accessory are
  // read straight from the member record.
  std::snprintf(values[5], sizeof values[5], "：%s", SlotName(WornWeapon(*party, m)));
  std::snprintf(values[6], sizeof values[6], "：%s", SlotName(member.armor));
  std::snprintf(values[7], sizeof values[7], "：%s", SlotName(member.accessory));

  DrawTitleText();
  for (int k = 0; k < 8; ++k) {
    const int y = static_cast<int>(205 * s + 30 * static_cast<float>(k) * s);
    Text(boldFont, static_cast<int>(cx - 225 * s), y, kLabels[k], TOWN_WHITE);
    Text(boldFont, static_cast<int>(cx - 45 * s), y, values[k], TOWN_WHITE);
  }
  DrawGoldLine();
}
