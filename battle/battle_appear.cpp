// The monster's appearance: the battle music starts, the message waits for confirm, and the
// confirm starts the party's first turn.
#include "battle/battle.h"
#include "battle/text_at.h"
#include "core/format_text.h"
#include "platform/easy3d/easy3d.h"
#include "platform/fmod/fmod.h"

int CBattle::DrawAppear() {
  if (state != BATTLE_APPEAR) return 0;
  // The last battle's music already runs from its introduction.
  if (!FSOUND_IsPlaying(bgmChannel)) {
    const bool deepFloor = site.floor != nullptr && *site.floor >= 4;
    FSOUND_SAMPLE* music = !specialBattle ? bgmBattle : (deepFloor ? nullptr : bgmBoss);
    if (music != nullptr) {
      bgmChannel = FSOUND_PlaySoundEx(FSOUND_FREE, music, nullptr, 0);
      FSOUND_SetLoopMode(bgmChannel, FSOUND_LOOP_NORMAL);
    }
  }
  if (!confirm) {
    char text[kFormatTextSize];
    const float x = CentredTextX(FormatText(text, "%sが現れた", monster.name.c_str()));
    E3DDrawTextByFontID(screenId, messageFont, qm::TextAt(x, static_cast<float>(config.height) / 2.0f), text, E3DCOLOR4UC{255, 255, 255, 255});
    return 0;
  }
  // A confirm while steps still run waits for them.
  if (runningEffects.empty()) {
    BeginPlayerTurn();
    confirm = 0;
  }
  return 0;
}
