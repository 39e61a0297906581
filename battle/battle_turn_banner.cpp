// The caption of the monster's turn, with the name of the skill it is about to use.
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/format_text.h"
#include "platform/easy3d/easy3d.h"

const SkillRecord* CBattle::AnnouncedSkill() const {
  // `BeginEnemyTurn` sets `enemyLeadIn` to 60, so nothing is named while it is above 30. A
  // `chosenSkill` of -1, meaning no skill was drawn, also names nothing.
  if (enemyLeadIn > 30 || chosenSkill < 0 || chosenSkill >= static_cast<int>(monster.skills.size())) return nullptr;
  return monster.skills[chosenSkill];
}

int CBattle::DrawTurnBanner() {
  if (state != BATTLE_ENEMY_TURN) return 0;
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  char text[kFormatTextSize];
  // `DrawMain` places the plate at this same x and y, so the caption sits on it.
  const float x = CentredTextX(FormatText(text, "%sのターン", monster.name.c_str()));
  E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x, h / 2.0f - 33.0f * s), text, E3DCOLOR4UC{255, 255, 255, 255});

  if (const SkillRecord* skill = AnnouncedSkill()) {
    const POINT at = qm::TextAt(CentredTextX(static_cast<int>(skill->name.size())), h / 2.0f);
    E3DDrawTextByFontID(screenId, messageFont, at, skill->name.c_str(), E3DCOLOR4UC{255, 255, 255, 0});
  }
  return 0;
}
