// The inn: a night for the sum of the members' levels heals the formation and raises each
// member whose experience has reached the next threshold by one level.
#include <cmath>

#include "core/key_rules.h"
#include "data/party_bounds.h"
#include "data/player_data.h"
#include "scenes/town_scene.h"

namespace {

// A stat times its growth factor, rounded half up through a float.
int Grow(int stat, float factor) {
  const float grown = static_cast<float>(static_cast<double>(stat) * factor + 0.5);
  const double whole = std::floor(static_cast<double>(grown));
  if (!(whole > -2147483648.0 && whole < 2147483647.0)) return stat;
  return static_cast<int>(whole);
}

// One level up: the new thresholds and the five stats, which stay within their bounds.
void RiseOneLevel(CharacterRecord& m) {
  m.level += 1;
  m.UpdateExpThresholds();
  m.maxHp = Grow(m.maxHp, m.hpGrowth);
  m.attack = Grow(m.attack, m.attackGrowth);
  m.magic = Grow(m.magic, m.magicGrowth);
  m.physicalDefence = Grow(m.physicalDefence, m.physicalDefenceGrowth);
  m.magicDefence = Grow(m.magicDefence, m.magicDefenceGrowth);
  KeepMemberInBounds(m);
}

}  // namespace

void CTownScene::UpdateInn(int*) {
  if (direction == DIR_UP || direction == DIR_DOWN) {
    Play(cursorSound);
    yesNoCursor = (yesNoCursor + 1) % 2;
  }
  if (!confirmPressed) return;
  if (innNoGold) {
    Play(confirmSound);
    innNoGold = 0;
    innStayed = 0;
  } else if (yesNoCursor == 1) {
    Play(backSound);
    submenuOpen = 0;
  } else if (innStayed) {
    Play(confirmSound);
    submenuOpen = 0;
  } else if (party->gold < InnPrice()) {
    innNoGold = 1;
    Play(errorSound);
  } else {
    Stay();
  }
}

void CTownScene::Stay() {
  innStayed = 1;
  Play(buySound);
  levelUpMessages.clear();
  party->gold -= InnPrice();
  for (int index : party->formation) {
    if (index < 0 || index > 2) continue;
    CharacterRecord& m = party->members[index];
    if (m.exp >= m.nextLevelExp && m.level < HighestLevel(m)) {
      RiseOneLevel(m);
      levelUpMessages.push_back(m.name + "のレベルが上がった");
    }
    m.hp = m.maxHp;
  }
}
