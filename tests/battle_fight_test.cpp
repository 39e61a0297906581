// Whole fights on the shipped tables, played through key events: one to the monster's
// defeat, one to the party's.
#include <gtest/gtest.h>

#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/fmod/fmod.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"

namespace {

using qmtest::BattleHost;

TEST(BattleFight, SpotGuardFallsToTypedAttacksBetweenEnemyTurns) {
  BattleHost host;
  host.spotRecord.monsterIndex = 0;  // the cellar's guardian, 600 HP
  host.cellX = 4;
  host.cellY = 7;
  host.spotBattlePending = true;
  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_TRUE(g_Battle.specialBattle);
  EXPECT_TRUE(FSOUND_IsPlaying(g_Battle.bgmChannel));  // the boss music, from the appearance
  host.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);

  int enemyTurns = 0;
  int expBefore = g_Session.party.members[0].exp;
  for (int turn = 0; turn < 30 && g_Battle.monster.hp > 0; ++turn) {
    host.BeginAttack();
    ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
    // A slow typist: one key every twelfth frame, so that each attack deals part of the
    // monster's HP.
    while (g_Battle.state == BATTLE_TYPING && g_Battle.remaining > 0) {
      host.TypeNextKey();
      host.Frames(11);
    }
    if (g_Battle.monster.hp <= 0) break;
    ASSERT_TRUE(host.RunUntil(BATTLE_ENEMY_TURN, 200));
    ++enemyTurns;
    ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 2000));
    EXPECT_EQ(host.lastEnemyTurnResult, 1000);
    ASSERT_FALSE(g_Session.party.formation.empty());
  }
  EXPECT_LE(g_Battle.monster.hp, 0);
  EXPECT_GE(enemyTurns, 1);
  EXPECT_GT(g_Session.party.members[0].exp, expBefore);
  // The beaten monster's turn never comes: the attack closes, the monster falls, and the
  // result follows.
  ASSERT_TRUE(host.RunUntil(BATTLE_RESULT, 600));
  EXPECT_EQ(g_Battle.remaining, 0);
  EXPECT_LE(g_Battle.turnDelay, 0);
  EXPECT_LE(g_Battle.deathDrop, 0);
  EXPECT_GT(g_Battle.battleTime, 0);
}

TEST(BattleFight, PartyThatNeverTypesIsWipedOut) {
  qmtest::BattleHostOptions options;
  options.floor = 4;
  BattleHost host(options);
  host.StartRandomFight();
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  g_Battle.monster.hp = g_Battle.monster.maxHp = 100000;
  int turns = 0;
  while (g_Battle.state != BATTLE_GAME_OVER && turns < 40) {
    ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
    host.BeginAttack();
    ASSERT_TRUE(host.RunUntil(BATTLE_ENEMY_TURN, 600));
    ++turns;
    for (int i = 0; i < 3000 && g_Battle.state == BATTLE_ENEMY_TURN; ++i) host.Frame();
  }
  ASSERT_EQ(g_Battle.state, BATTLE_GAME_OVER);
  EXPECT_TRUE(g_Session.party.formation.empty());
  EXPECT_EQ(g_Battle.gameOverAlpha, 3);  // 1, and the fade of the same frame
  EXPECT_FALSE(FSOUND_IsPlaying(g_Battle.bgmChannel));
  for (const CharacterRecord& m : g_Session.party.members) {
    EXPECT_EQ(m.hp, 1);  // each left the formation with 1 HP
    EXPECT_EQ(m.knockedOut, 0);
  }
  EXPECT_EQ(host.lastEnemyTurnResult, 0);
}

}  // namespace
