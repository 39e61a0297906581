// The analyse view: a window over the monster with, for each of the six attributes, the
// share of the monster's HP one blow of the party takes, as a bar and as a percentage.
#include <cmath>

#include "battle/battle.h"
#include "core/format_text.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

struct AnalyzeRow {
  int member;     // party member index
  int rate;       // index into the monster's attribute rates
  int skillKey;   // the skill key a spell row needs; -1 for the blows
  float y;        // of the text, from the window's top, in layout pixels
  const char* label;
};

constexpr AnalyzeRow kRows[6] = {
    {0, 0, -1, 50.0f, "斬"},  {1, 1, -1, 110.0f, "打"}, {2, 2, 0, 170.0f, "無"},
    {2, 3, 1, 200.0f, "火"}, {2, 4, 2, 230.0f, "氷"},  {2, 5, 3, 260.0f, "雷"},
};

// The member names stand above their rows.
constexpr float kNameY[3] = {20.0f, 80.0f, 140.0f};

const E3DCOLOR4UC kWhite{255, 255, 255, 255};
const E3DCOLOR4UC kGrey{255, 128, 128, 128};

}  // namespace

bool CBattle::InFormation(int memberIndex) const {
  for (int i = 0; i < FormationSize(); ++i) {
    if (party->formation[i] == memberIndex) return true;
  }
  return false;
}

bool CBattle::AnalyzeRowOpen(int row) const {
  const AnalyzeRow& r = kRows[row];
  if (party == nullptr || !InFormation(r.member)) return false;
  return r.skillKey < 0 || party->skillKeys[r.skillKey];
}

float CBattle::AnalyzeDamage(int row) const {
  if (party == nullptr) return 0.0f;
  const AnalyzeRow& r = kRows[row];
  const CharacterRecord& m = party->members[r.member];
  // Missing equipment counts with 0.
  int power = AccessoryAttackBonus(m);
  int defence = monster.physicalDefence;
  if (r.member == 0) {
    power += m.attack + (m.weapon != nullptr ? m.weapon->attack : 0);
  } else if (r.member == 1) {
    power += m.attack + (m.glove != nullptr ? m.glove->attack : 0);
  } else {
    power += m.magic + (m.staff != nullptr ? m.staff->magic : 0);
    defence = monster.magicDefence;
  }
  return static_cast<float>(power) * monster.attributeRates[r.rate] - static_cast<float>(defence);
}

int CBattle::DrawAnalyze() {
  if (state != BATTLE_ANALYZE) return 0;
  const float s = Scale();
  const float left = static_cast<float>(config.width) / 2.0f - 200.0f * s;
  const float top = static_cast<float>(config.height) / 2.0f - 150.0f * s;
  const D3DXVECTOR3 window(left, top, 0.0f);
  E3DSetSpriteARGB(menuBackSprite, E3DCOLOR4UC{128, 255, 255, 255});
  E3DRenderSprite(menuBackSprite, qm::Ratio(400.0f * s, static_cast<float>(menuBackSize.width)),
                  qm::Ratio(300.0f * s, static_cast<float>(menuBackSize.height)), window);
  E3DRenderSprite(menuSprite, qm::Ratio(400.0f * s, static_cast<float>(menuSize.width)),
                  qm::Ratio(300.0f * s, static_cast<float>(menuSize.height)), window);

  E3DSetSpriteARGB(analyzeBarSprite, kWhite);
  for (int row = 0; row < 6; ++row) {
    // The spells' bars show only while the mage charges.
    if (!AnalyzeRowOpen(row) || (kRows[row].skillKey >= 0 && !magicChargePending)) continue;
    // A monster without HP shows no bar.
    float fill = qm::GaugeFill(10.0f * AnalyzeDamage(row), static_cast<float>(monster.maxHp));
    if (fill > 1.0f) fill = 1.0f;
    if (fill <= 0.0f) continue;
    E3DSetSpriteUV(analyzeBarSprite, 0.0f, fill, 0.0f, 1.0f);
    E3DRenderSprite(analyzeBarSprite, qm::Ratio(250.0f * s, static_cast<float>(analyzeBarSize.width)),
                    qm::Ratio(20.0f * s, static_cast<float>(analyzeBarSize.height)),
                    D3DXVECTOR3(left + 50.0f * s, top + (kRows[row].y + 2.0f) * s, 0.0f));
  }
  return 0;
}

int CBattle::DrawAnalyzeText() {
  if (state != BATTLE_ANALYZE || party == nullptr) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const LONG left = static_cast<LONG>(w / 2.0f - 200.0f * s);
  const LONG top = static_cast<LONG>(static_cast<float>(config.height) / 2.0f - 150.0f * s);
  const LONG textX = left + static_cast<LONG>(15.0f * s);
  const LONG percentX = static_cast<LONG>(w / 2.0f + 200.0f * s - 95.0f * s);
  auto draw = [&](LONG x, float y, const char* text, const E3DCOLOR4UC& colour) {
    E3DDrawTextByFontID(screenId, messageFont, POINT{x, top + static_cast<LONG>(y * s)}, text, colour);
  };

  for (int member = 0; member < 3; ++member) {
    const bool white = member == 0 || InFormation(member);
    draw(textX, kNameY[member], party->members[member].name.c_str(), white ? kWhite : kGrey);
  }
  char percent[kFormatTextSize];
  for (int row = 0; row < 6; ++row) {
    const bool open = AnalyzeRowOpen(row);
    if (open) {
      const float share = qm::Ratio(100.0f * AnalyzeDamage(row), static_cast<float>(monster.maxHp));
      FormatText(percent, "%4d%%", qm::TruncateToInt(std::ceil(share)));
    } else {
      FormatText(percent, "   0%%");
    }
    draw(textX, kRows[row].y, kRows[row].label, open ? kWhite : kGrey);
    draw(percentX, kRows[row].y, percent, open ? kWhite : kGrey);
  }
  return 0;
}
