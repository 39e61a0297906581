// The battle's key reader: confirm, the one expected key of the typed attack, and the
// command menu's directions, skill keys and key-guide toggle.
#include "battle/battle.h"
#include "core/key_rules.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr int kSkillKeys[4] = {'A', 'S', 'D', 'F'};
constexpr int kHelpKey = 'H';

}  // namespace

int CBattle::ReadInput(bool* showHelp) {
  if (state == BATTLE_NONE) return 0;
  E3DGetKeyboardCnt(keys);

  confirm = 0;
  if (!(state == BATTLE_TYPING && !confirmEndsAttack)) {
    if (KeyActsOnce(keys[VK_SPACE]) || KeyActsOnce(keys[VK_RETURN])) confirm = 1;
  }
  keyCorrect = 0;

  if (state == BATTLE_TYPING && remaining > 0 && typedPos >= 0 &&
      typedPos < static_cast<int>(word.keyString.size())) {
    // Only the expected key is tested, in the frame its counter is 1. "-" has the code of
    // Insert and is also typed with the minus key.
    const unsigned char c = static_cast<unsigned char>(word.keyString[typedPos]);
    if (KeyActsOnce(keys[c]) || (c == '-' && KeyActsOnce(keys[VK_OEM_MINUS]))) {
      keysThisTurn += 1;
      keysTowardBlow += 1;
      keyCorrect = 1;
    }
  }

  if (state == BATTLE_COMMAND) {
    direction = ReadDirection(keys, config.frameStep);
    for (int i = 0; i < 4; ++i) {
      if (KeyActsOnce(keys[kSkillKeys[i]]) && party != nullptr && party->skillKeys[i]) {
        E3DPlaySound(pushSound, 0, 16384);
        spellAttribute = 2 + i;
        break;
      }
    }
    if (KeyActsOnce(keys[kHelpKey]) && !InTutorial()) {
      E3DPlaySound(pushSound, 0, 16384);
      if (showHelp != nullptr) *showHelp = !*showHelp;
    }
  }
  return 0;
}
