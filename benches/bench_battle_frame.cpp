// The busiest battle frames on the record backend, game logic and record drawing together:
// a typed attack with a blow on every key (letters in flight, hit pictures running), and
// the monster's turn with its pictures and the damage numbers over the members.
#include <benchmark/benchmark.h>

#include "battle/battle.h"
#include "data/skill_table.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "tests/battle_host.h"

namespace {

// The fighter types: a fist blow and its picture on every key.
void BM_BattleTypingFrame(benchmark::State& state) {
  qmtest::BattleHost host;
  host.StartRandomFight();
  g_Battle.monster.hp = g_Battle.monster.maxHp = 100000000;
  g_Battle.activeMember = 1;
  host.BeginAttack();
  for (int i = 0; i < 30; ++i) host.TypeNextKey();
  size_t letters = 0, pictures = 0;
  for (auto _ : state) {
    host.KeepTyping();
    letters += g_Battle.flyingLetters.size();
    pictures += g_Battle.runningEffects.size();
    qm::e3d::ClearRecords();
  }
  state.counters["letters"] = static_cast<double>(letters) / static_cast<double>(state.iterations());
  state.counters["pictures"] = static_cast<double>(pictures) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleTypingFrame);

// A three-step skill, launched again whenever the turn has played out.
void BM_BattleEnemyTurnFrame(benchmark::State& state) {
  qmtest::BattleHost host;
  host.StartRandomFight();
  g_Battle.monster.hp = g_Battle.monster.maxHp = 100000000;
  g_Battle.monster.skills = {g_SkillTable.Find(118)};
  g_Battle.monster.skillWeights = {1};
  size_t numbers = 0;
  for (auto _ : state) {
    if (g_Battle.state != BATTLE_ENEMY_TURN) {
      for (CharacterRecord& m : g_Session.party.members) m.hp = 1000000;
      g_Battle.BeginEnemyTurn();
      g_Battle.enemyLeadIn = 0;
    }
    host.Frame();
    for (const auto& n : g_Battle.partyDamageNumbers) numbers += n.size();
    qm::e3d::ClearRecords();
  }
  state.counters["numbers"] = static_cast<double>(numbers) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleEnemyTurnFrame);

}  // namespace
