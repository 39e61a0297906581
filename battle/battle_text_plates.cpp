// The translucent plates behind the battle's texts, one cell per byte of the text they lie
// under, drawn in the sprite pass before the texts of the same frame.
#include "battle/battle.h"
#include "battle/hit_counter_text.h"
#include "battle/text_at.h"
#include "core/format_text.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr float kLineCellWidth = 16.0f;
constexpr float kLineCellHeight = 23.0f;
constexpr float kBigCell = 31.0f;

}  // namespace

// At the whole pixel its text is drawn at.
void CBattle::DrawPlate(float x, float y, float cellW, float cellH, int bytes) {
  const POINT at = qm::TextAt(x, y);
  E3DRenderSprite(letterBackSprite,
                  qm::Ratio(cellW * static_cast<float>(bytes), static_cast<float>(letterBackSize.width)),
                  qm::Ratio(cellH, static_cast<float>(letterBackSize.height)),
                  D3DXVECTOR3(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f));
}

int CBattle::DrawMain() {
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  const float lineW = kLineCellWidth * s;
  const float lineH = kLineCellHeight * s;
  char text[kFormatTextSize];
  // A message line centred at y.
  auto centredPlate = [&](int length, float y) { DrawPlate(CentredTextX(length), y, lineW, lineH, length); };
  E3DSetSpriteARGB(letterBackSprite, E3DCOLOR4UC{128, 255, 255, 255});

  switch (state) {
    case BATTLE_APPEAR:
      centredPlate(FormatText(text, "%sが現れた", monster.name.c_str()), h / 2.0f);
      break;
    case BATTLE_COMMAND:
      for (size_t i = 0; i < commands.size(); ++i) {
        centredPlate(static_cast<int>(commands[i].size()), CommandLineY(static_cast<int>(i)));
      }
      break;
    case BATTLE_TYPING: {
      const bool timeLeft = remaining > 0;
      if (!timeLeft) centredPlate(FormatText(text, "ダメージ%dを与えた!", damageThisTurn), h / 2.0f - 20.0f * s);
      char label[kFormatTextSize];
      char number[kFormatTextSize];
      // The other members' counters end at their plates' right edges.
      for (int i = 0; i < FormationSize(); ++i) {
        if (i == activeMember) continue;
        qm::FormatHitCounter(qm::kOtherCounter, *MemberAt(i), timeLeft, hitsThisTurn[i], label, number,
                             &comboLabelLength, &comboCountLength);
        const int bytes = comboLabelLength + comboCountLength;
        DrawPlate(ColumnCentre(i) + 0.21f * static_cast<float>(plateWidth) * s - lineW * static_cast<float>(bytes),
                  OtherCounterY(), lineW, lineH, bytes);
      }
      // The active member's big counter: the label from the middle, the count before it.
      if (const CharacterRecord* m = MemberAt(activeMember)) {
        qm::FormatHitCounter(qm::kActiveCounter, *m, timeLeft, keysThisTurn, label, number, &comboLabelLength,
                             &comboCountLength);
        const float w = static_cast<float>(config.width);
        const float big = kBigCell * s;
        DrawPlate(w / 2.0f, ActiveCounterY(), big, big, comboLabelLength);
        DrawPlate(w / 2.0f - 30.0f * s * static_cast<float>(comboCountLength), ActiveCounterY(), big, big,
                  comboCountLength);
      }
      break;
    }
    case BATTLE_ENEMY_TURN:
      centredPlate(FormatText(text, "%sのターン", monster.name.c_str()), h / 2.0f - 33.0f * s);
      if (const SkillRecord* skill = AnnouncedSkill()) centredPlate(static_cast<int>(skill->name.size()), h / 2.0f);
      break;
    case BATTLE_RESULT:
      centredPlate(FormatText(text, "%sを倒した", monster.name.c_str()), h / 2.0f);
      break;
    default:
      break;
  }
  return 0;
}
