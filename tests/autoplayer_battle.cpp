// The autoplayer in a fight: it reads each new monster once in the analyse view when the
// monocle offers it, gives the typing to the member it wants (the one furthest behind in
// levels in a chance fight, the one who hurts the monster most against a guard), picks the
// spell the monster takes worst, types each shown word's keys at its pace with a slip now
// and then, ends the attack once the monster is sure to fall, and confirms the messages.
#include <algorithm>

#include "battle/battle.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"
#include "tests/battle_host.h"

namespace qmtest {

namespace {

// The formation place the typing should go to: against a guard the member who hurts it
// most; in a chance fight the one furthest behind in experience, among those who hurt it
// at least half as much as the best.
int ChooseTypist(const CBattle& b) {
  const std::vector<int>& formation = Party().formation;
  const int n = static_cast<int>(formation.size());
  std::vector<float> damage(static_cast<size_t>(n));
  int strongest = 0;
  for (int place = 0; place < n; ++place) {
    damage[static_cast<size_t>(place)] = DamagePerKey(formation[place], b.monster, b.spellAttribute);
    if (damage[static_cast<size_t>(place)] > damage[static_cast<size_t>(strongest)]) strongest = place;
  }
  if (b.specialBattle) return strongest;
  int choice = strongest;
  for (int place = 0; place < n; ++place) {
    if (damage[static_cast<size_t>(place)] * 2.0f < damage[static_cast<size_t>(strongest)]) continue;
    if (Party().members[formation[place]].exp < Party().members[formation[choice]].exp) choice = place;
  }
  return choice;
}

Action Command(AutoplayerState& s) {
  const CBattle& b = g_Battle;
  const bool known = s.analysed.count(b.monster.name) > 0;
  if (b.commands.size() > 1 && !known) return Press(b.commandCursor != 1 ? 'K' : kEnter);
  const int n = b.FormationSize();
  const int typist = ChooseTypist(b);
  if (n > 1 && b.activeMember != typist)
    return Press((typist - b.activeMember + n) % n <= n / 2 ? 'L' : 'J');
  if (known) {
    const int attribute = BestAttribute(b.monster);
    static constexpr int kSkillKeys[4] = {'A', 'S', 'D', 'F'};
    if (attribute >= 2 && b.spellAttribute != attribute) return Press(kSkillKeys[attribute - 2]);
  }
  if (b.commandCursor != 0) return Press('I');
  return Press(VK_RETURN);
}

int WrongKey(AutoplayerState& s, int right) {
  int key = right;
  while (key == right) key = 'A' + Draw(s, 0, 25);
  return key;
}

Action Type(AutoplayerState& s) {
  const CBattle& b = g_Battle;
  if (b.remaining <= 0) return kNoKey;
  // The monster blinks: the blow that fells it is in; the rest of the time is not needed.
  if (b.confirmEndsAttack && b.monster.hp - b.chargePreview <= 0) return Press(VK_RETURN);
  const int key = NextKeyToType();
  if (key < 0) return kNoKey;
  const bool slip = Draw(s, 1, 100) <= 4;
  (slip ? s.figures.wrongKeys : s.figures.keysTyped) += 1;
  return Press(slip ? WrongKey(s, key) : key, Pace::kType);
}

}  // namespace

Action DecideBattle(AutoplayerState& s) {
  const CBattle& b = g_Battle;
  switch (b.state) {
    case BATTLE_APPEAR:
    case BATTLE_RESULT:
    case BATTLE_DROPS:
      return Press(VK_RETURN);
    case BATTLE_COMMAND:
      return Command(s);
    case BATTLE_ANALYZE:
      s.analysed.insert(b.monster.name);
      return Press(VK_RETURN);
    case BATTLE_TYPING:
      return Type(s);
    case BATTLE_GAME_OVER:
      return b.gameOverAlpha > 120 ? Press(VK_RETURN) : kNoKey;
    default:
      return kNoKey;
  }
}

}  // namespace qmtest
