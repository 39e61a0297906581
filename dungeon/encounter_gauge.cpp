// Random encounters: after each step the gauge may raise a battle. It starts at 10 after
// every battle, draws from the tenth step on and grows by a power of 1.05 at each draw,
// so the 27th step is certain; Space held with an encounter bonus adds the bonus at once
// and skips the quiet steps.
#include <cmath>

#include "core/genrand.h"
#include "data/party_rules.h"
#include "dungeon/dungeon_scene.h"

void CDungeonScene::CheckEncounter() {
  const int bonus = dashBonus > 0 && dashHeld == 1 ? dashBonus : 0;
  const int grace = bonus > 0 ? 0 : 10;
  const int rate = encounterRate + bonus;
  if (rate >= 100) {
    encounterPending = 1;
  } else if (steps >= grace) {
    const int r = static_cast<int>(GenrandInt32() % 100u);
    encounterPending = rate >= r ? 1 : 0;
    // 1.05 as a float holds 1.0499999523162842; the power is rounded to a float, then cut.
    const float grown = static_cast<float>(std::pow(static_cast<double>(rate), static_cast<double>(1.05f)));
    encounterRate = static_cast<int>(grown) - bonus;
  }
  if (encounterPending == 1) {
    steps = 0;
    encounterRate = 10;
  }
}

void CDungeonScene::ComputeDashBonus() {
  dashBonus = DashBonus(*party);
}
