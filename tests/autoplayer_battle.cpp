// The autoplayer in a fight: it reads each new monster once in the analyse view when the
// monocle offers it, gives the typing to the member it wants (the one furthest behind in
// levels in a chance fight, the one who hurts the monster most against a guard), picks the
// spell the monster takes worst, types each shown word's keys at its pace with a slip now
// and then, ends the attack once the monster is sure to fall, and confirms the messages.
#include <algorithm>

#include "battle/battle.h"
#include "tests/autoplayer_state.h"
#include "tests/battle_host.h"

namespace qmtest {

namespace {

// The formation place the typing should go to.
int ChooseTypist(const CBattle& b) {
  const std::vector<int>& formation = Party().formation;
  const int attribute = b.spellAttribute;
  int best = 0;
  for (int place = 1; place < static_cast<int>(formation.size()); ++place) {
    const CharacterRecord& m = Party().members[formation[place]];
    const CharacterRecord& lead = Party().members[formation[best]];
    const float d = DamagePerKey(formation[place], b.monster, attribute);
    const float leadD = DamagePerKey(formation[best], b.monster, attribute);
    const bool better = b.specialBattle ? d > leadD
                                        : (m.level < lead.level || (m.level == lead.level && m.exp < lead.exp) ||
                                           (m.level == lead.level && m.exp == lead.exp && d > leadD));
    if (better && d > 0.0f) best = place;
  }
  return best;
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
  return Press(Draw(s, 1, 100) <= 4 ? WrongKey(s, key) : key, Pace::kType);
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
