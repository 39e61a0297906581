// The caption of the monster's turn, with the name of the skill it is about to use.
#include <cstring>

#include "battle/battle.h"
#include "core/format_text.h"
#include "platform/easy3d/easy3d.h"

int CBattle::DrawTurnBanner() {
  if (state != BATTLE_ENEMY_TURN) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  char text[kFormatTextSize];
  FormatText(text, "%sのターン", monster.name.c_str());
  const float length = static_cast<float>(std::strlen(text));
  POINT at;
  at.x = static_cast<LONG>(w / 2.0f - length * 8.0f * s);
  at.y = static_cast<LONG>(h / 2.0f - 33.0f * s);
  E3DDrawTextByFontID(screenId, messageFont, at, text, E3DCOLOR4UC{255, 255, 255, 255});

  if (enemyLeadIn <= 30 && chosenSkill >= 0 && chosenSkill < static_cast<int>(monster.skills.size()) &&
      monster.skills[chosenSkill] != nullptr) {
    const std::string& name = monster.skills[chosenSkill]->name;
    at.x = static_cast<LONG>(w / 2.0f - static_cast<float>(name.size()) * 8.0f * s);
    at.y = static_cast<LONG>(h / 2.0f);
    E3DDrawTextByFontID(screenId, messageFont, at, name.c_str(), E3DCOLOR4UC{255, 255, 255, 0});
  }
  return 0;
}
