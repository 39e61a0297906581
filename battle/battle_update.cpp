#include "battle/battle.h"

int CBattle::Update(const BattleStarts& starts) {
  UpdateCommandMenu();
  // Confirm leaves the analyse view for the same turn.
  if (state == BATTLE_ANALYZE && confirm) state = BATTLE_COMMAND;
  UpdateTyping();
  StartRandomBattle(starts.encounter, starts.hold);
  StartSpecialBattle(starts.spotRequest, starts.hold, starts.spotRecord, starts.cellX, starts.cellY);
  const int enemyTurn = UpdateEnemyTurn();
  FinishBattle();
  return enemyTurn;
}
