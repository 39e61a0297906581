// The members' levels on their plates. The offsets of the panel are worked out again here,
// so a reaction's timer falls a second time each frame; a knocked-out member's text slides
// with its face.
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/format_text.h"
#include "platform/easy3d/easy3d.h"

int CBattle::DrawPartyText() {
  if (state == BATTLE_NONE || state == BATTLE_LAST_INTRO || party == nullptr) return 0;
  const float s = Scale();
  const float h = static_cast<float>(config.height);
  const float pw = static_cast<float>(plateWidth);
  const float ph = static_cast<float>(plateHeight);
  char text[kFormatTextSize];
  for (int i = 0; i < FormationSize(); ++i) {
    const CharacterRecord& m = *MemberAt(i);
    float ox = 0.0f;
    float oy = 0.0f;
    if (memberReactTimer[i] > 0) {
      ReactionOffset(i, 100.0f, 10.0f, &ox, &oy);
    } else if (m.knockedOut && m.knockOutFrames > 0 && runningEffects.empty()) {
      // The panel, which counts the slide down, plays its sound.
      oy = static_cast<float>(kKnockOutFrames - m.knockOutFrames) * 4.5f;
    }
    if (InTutorial()) {
      FormatText(text, ":X");
    } else {
      FormatText(text, ":%d", m.level);
    }
    const POINT at = qm::TextAt(ColumnCentre(i) - (0.42f * pw - 10.0f) * s / 2.0f + 115.0f * s + ox,
                                h - (0.7f * ph + 32.0f) * s + oy);
    E3DDrawTextByFontID(screenId, smallFont, at, text, E3DCOLOR4UC{255, 255, 255, 255});
  }
  return 0;
}
