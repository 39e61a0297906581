// The counters of the typed attack (the other members' on their plates, the active
// member's big one), the damage message once time is out, and the damage numbers that hop
// over the members hit in the monster's turn.
#include <cstring>

#include "battle/battle.h"
#include "battle/hit_counter_text.h"
#include "battle/text_at.h"
#include "core/safe_math.h"
#include "platform/easy3d/easy3d.h"

namespace {

const E3DCOLOR4UC kWhite{255, 255, 255, 255};
const E3DCOLOR4UC kPaleYellow{255, 255, 255, 128};

}  // namespace

// With height 600 and scale 1, the counter sits at 240 once time is out; before that it sits 50
// pixels below the title bar.
float CBattle::ActiveCounterY() const {
  const float s = Scale();
  return remaining > 0 ? static_cast<float>(config.titleBarHeight) + 50.0f * s
                       : static_cast<float>(config.height) / 2.0f - 60.0f * s;
}

// The plate's top is the same base DrawComboSprites uses; with height 600, a plate height of 100
// and scale 1 this gives 600 - 110 - 25 = 465.
float CBattle::OtherCounterY() const {
  const float s = Scale();
  return static_cast<float>(config.height) - (0.7f * static_cast<float>(plateHeight) + 40.0f) * s - 25.0f * s;
}

int CBattle::DrawComboText() {
  if (state != BATTLE_TYPING) return 0;
  const float s = Scale();
  const float w = static_cast<float>(config.width);
  const float h = static_cast<float>(config.height);
  const bool timeLeft = remaining > 0;
  char label[kFormatTextSize];
  char number[kFormatTextSize];

  // 1. The other members' counters, right-aligned on their plates.
  const float plateY = OtherCounterY();
  for (int i = 0; i < FormationSize(); ++i) {
    if (i == activeMember) continue;
    // i is below FormationSize, so MemberAt returns a member here.
    const CharacterRecord& m = *MemberAt(i);
    qm::FormatHitCounter(qm::kOtherCounter, m, timeLeft, hitsThisTurn[i], label, number,
                         &comboLabelLength, &comboCountLength);
    // The label ends at 42% of half the plate width right of the column centre, moving left 16
    // pixels per byte; with a plate width of 200 and a 4-byte label, x is the centre + 42 - 64.
    const float labelX =
        ColumnCentre(i) + 0.42f * static_cast<float>(plateWidth) * s / 2.0f - 16.0f * s * comboLabelLength;
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(labelX, plateY), label, kWhite);
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(labelX - 16.0f * s * comboCountLength, plateY), number, kWhite);
  }

  // 2. The damage of this turn, once the time is out.
  if (!timeLeft) {
    char message[kFormatTextSize];
    const int length = FormatText(message, "ダメージ%dを与えた!", damageThisTurn);
    const int numberLength = FormatText(number, "%d", damageThisTurn);
    // The whole message is centred at 16 pixels per byte. The number starts eight 16-pixel cells
    // past x0 and the tail starts numberLength cells after it, so all three pieces line up.
    const float x0 = w / 2.0f - 16.0f * s * static_cast<float>(length) / 2.0f;
    const float y = h / 2.0f - 20.0f * s;
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x0, y), "ダメージ", kWhite);
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x0 + 128.0f * s, y), number, kPaleYellow);
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x0 + 128.0f * s + 16.0f * s * numberLength, y), "を与えた!", kWhite);
  }

  // 3. The active member's counter: at the top while typing, in the middle afterwards.
  if (const CharacterRecord* m = MemberAt(activeMember)) {
    qm::FormatHitCounter(qm::kActiveCounter, *m, timeLeft, keysThisTurn, label, number,
                         &comboLabelLength, &comboCountLength);
    const float x = w / 2.0f;
    const float y = ActiveCounterY();
    E3DDrawTextByFontID(screenId, bigFont, qm::TextAt(x, y), label, kWhite);
    // The digit step is cut to whole pixels, so the number ends exactly where the label starts.
    const float digitStep = static_cast<float>(static_cast<int>(31.0f * s));
    E3DDrawTextByFontID(screenId, bigFont, qm::TextAt(x - digitStep * comboCountLength, y), number, kWhite);
  }
  return 0;
}

int CBattle::DrawComboSprites() {
  if (state != BATTLE_ENEMY_TURN || !skillLaunched || turnDelay <= 0) return 0;
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  // The number picture holds the digits 0 to 9 side by side, drawn 190 x 32 in all.
  const float sx = qm::Ratio(190.0f, static_cast<float>(numberSize.width));
  const float sy = qm::Ratio(32.0f, static_cast<float>(numberSize.height));
  const float baseY = h - (0.7f * static_cast<float>(plateHeight) + 40.0f) * s - 38.0f * s * sy;
  char digits[kFormatTextSize];
  for (int i = 0; i < FormationSize(); ++i) {
    // A member still showing its hit reaction shows no numbers yet.
    if (memberReactTimer[i] > 0) continue;
    std::vector<int>& timers = partyDamageTimers[i];
    const std::vector<int>& numbers = partyDamageNumbers[i];
    for (size_t j = 0; j < numbers.size(); ++j) {
      // Each later number stacks one digit height higher, so the j-th one sits j * 38 * sy pixels
      // up.
      float lift = static_cast<float>(j) * 38.0f * s * sy;
      if (j < timers.size() && timers[j] > 0) {
        // Each frame takes 18 per frame step. For a timer starting at 180, the sine rises from 0
        // to 1 at 90 and falls back to 0, so the number hops up to 40 pixels and lands.
        timers[j] -= 18 * config.frameStep;
        lift += qm::SinDeg(static_cast<float>(180 - timers[j])) * 40.0f * s;
      }
      const int count = FormatText(digits, "%d", numbers[j]);
      // The digits are centred on the member's column at 19 * sx pixels each; "125" spans three of
      // them.
      const float left = ColumnCentre(i) - 19.0f * sx * s * static_cast<float>(count) / 2.0f;
      for (int k = 0; k < count; ++k) {
        // Non-digits, such as a minus sign, leave their cell empty but keep its width.
        if (digits[k] < '0' || digits[k] > '9') continue;
        const float d = static_cast<float>(digits[k] - '0');
        // Digit d is the d-th tenth of the sheet; 0.099999 stops just short of the next digit's
        // edge.
        E3DSetSpriteUV(numberSprite, 0.1f * d, 0.1f * d + 0.099999f, 0.0f, 1.0f);
        E3DRenderSprite(numberSprite, sx * s, sy * s,
                        D3DXVECTOR3(left + 19.0f * sx * s * static_cast<float>(k), baseY - lift, 0.0f));
      }
    }
  }
  return 0;
}
