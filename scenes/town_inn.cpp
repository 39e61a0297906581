// The inn: a night for the sum of the members' levels heals the formation and raises each
// member whose experience has reached the next threshold by one level.
#include "core/key_rules.h"
#include "data/party_rules.h"
#include "scenes/town_scene.h"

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
