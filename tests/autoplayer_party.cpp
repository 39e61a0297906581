// What the autoplayer reads off the party and a monster: who stands where, how hurt they
// are, what the inn owes them, and what a fight would cost, as a player reckons it from the
// status screens and the analyse view.
#include <algorithm>
#include <cmath>

#include "battle/hit_interval.h"
#include "data/monster_table.h"
#include "data/skill_table.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

// Experience at which level `level` ends, by the game's series.
long long LevelEndExp(const CharacterRecord& m, int level) {
  const double r = m.expRatio;
  if (r == 1.0) return static_cast<long long>(m.expBase) * level;
  const float p = static_cast<float>(std::pow(r, static_cast<float>(level)));
  return static_cast<long long>((1.0 - p) * m.expBase / (1.0 - r) + 0.5);
}

float Rate(const MonsterRecord& monster, int index) {
  return index >= 0 && index < 6 ? monster.attributeRates[index] : 1.0f;
}

int AttackBonus(const CharacterRecord& m, const MonsterRecord& monster) {
  return m.accessory && m.accessory->kind == 0 ? monster.accessoryAttackBonus : 0;
}

// The defence a member sets against a monster's blow.
int Defence(const CharacterRecord& m, const MonsterRecord& monster, bool magical) {
  int defence = magical ? m.magicDefence : m.physicalDefence;
  if (m.armor) defence += magical ? m.armor->magicDefence : m.armor->defence;
  if (m.accessory && m.accessory->kind == 1) defence += monster.accessoryDefenceBonus;
  return defence;
}

}  // namespace

PlayerData& Party() { return g_Session.party; }

std::vector<int> FormationMembers() { return Party().formation; }

int LevelsDue(const CharacterRecord& member) {
  int due = 0;
  for (int level = member.level; level < member.level + 30 && member.exp >= LevelEndExp(member, level); ++level)
    due += 1;
  return due;
}

FightMembers FightMembersNow(const PlayerData& party) {
  FightMembers out;
  for (int m : party.formation)
    if (m >= 0 && m < 3 && out.count < 3) out.index[out.count++] = m;
  return out;
}

int FightHpShare(const PlayerData& party, const FightMembers& members) {
  int hp = 0, maxHp = 0;
  for (int i = 0; i < members.count; ++i) {
    const CharacterRecord& m = party.members[members.index[i]];
    const bool standing = std::find(party.formation.begin(), party.formation.end(), members.index[i]) !=
                          party.formation.end();
    hp += standing ? std::max(0, m.hp) : 0;
    maxHp += m.maxHp;
  }
  return maxHp > 0 ? hp * 100 / maxHp : 0;
}

bool AnyLevelDue() {
  for (int m : Party().formation)
    if (LevelsDue(Party().members[m]) > 0) return true;
  return false;
}

float HpShare(const CharacterRecord& member) {
  return member.maxHp > 0 ? static_cast<float>(member.hp) / static_cast<float>(member.maxHp) : 0.0f;
}

float DamagePerKey(int index, const MonsterRecord& monster, int attribute) {
  const CharacterRecord& m = Party().members[index];
  const CharacterRecord& mage = Party().members[2];
  switch (m.kind) {
    case 0: {
      if (!m.weapon) return 0.0f;
      const int blow = static_cast<int>((m.attack + m.weapon->attack + AttackBonus(m, monster)) * Rate(monster, 0)) -
                       monster.physicalDefence;
      return static_cast<float>(std::max(0, blow));
    }
    case 1: {
      if (!m.glove) return 0.0f;
      const int base = m.attack + m.glove->attack;
      const int single = static_cast<int>((base + AttackBonus(m, monster)) * Rate(monster, 1)) - monster.physicalDefence;
      const int triple = static_cast<int>((base * 3 + AttackBonus(m, monster)) * Rate(monster, 1)) - monster.physicalDefence;
      return (19.0f * static_cast<float>(std::max(0, single)) + static_cast<float>(std::max(0, triple))) / 20.0f;
    }
    default: {
      if (!mage.staff) return 0.0f;
      const int spell = static_cast<int>((mage.magic + mage.staff->magic + AttackBonus(mage, monster)) *
                                         Rate(monster, attribute)) -
                        monster.magicDefence;
      return static_cast<float>(std::max(0, spell));
    }
  }
}

int BestAttribute(const MonsterRecord& monster) {
  int best = 0;
  for (int key = 0; key < 4; ++key) {
    if (!Party().skillKeys[key]) continue;
    if (best == 0 || Rate(monster, key + 2) > Rate(monster, best)) best = key + 2;
  }
  return best;
}

FightEstimate EstimateFight(const MonsterRecord& monster, int keysPerTurn) {
  FightEstimate e;
  const std::vector<int>& formation = Party().formation;
  const int n = static_cast<int>(formation.size());
  if (n == 0) return e;
  const int attribute = BestAttribute(monster);
  // The typist takes the member who hurts it most; the others strike on their own timers.
  float best = -1.0f;
  int typist = 0;
  for (int place = 0; place < n; ++place) {
    const float d = DamagePerKey(formation[place], monster, attribute);
    if (d > best) best = d, typist = place;
  }
  float perTurn = best * static_cast<float>(keysPerTurn);
  for (int place = 0; place < n; ++place) {
    if (place == typist) continue;
    const int interval = qm::HitInterval(Party().members[formation[place]], 0);
    if (interval > 0) perTurn += DamagePerKey(formation[place], monster, attribute) * 7000.0f / static_cast<float>(interval);
  }
  e.partyDamagePerTurn = perTurn;
  e.turns = perTurn > 0.0f ? static_cast<int>(std::ceil(static_cast<float>(monster.hp) / perTurn)) : 999;
  // The monster's blows: each skill by its weight, each step on place 0 three times in five
  // and place 1 twice in five (a party of one takes every blow), at the power of a monster
  // half beaten.
  long long totalWeight = 0;
  for (size_t i = 0; i < monster.skills.size() && i < monster.skillWeights.size(); ++i)
    if (monster.skills[i] && monster.skillWeights[i] > 0) totalWeight += monster.skillWeights[i];
  for (size_t i = 0; i < monster.skills.size() && i < monster.skillWeights.size(); ++i) {
    if (!monster.skills[i] || monster.skillWeights[i] <= 0 || totalWeight == 0) continue;
    const float share = static_cast<float>(monster.skillWeights[i]) / static_cast<float>(totalWeight);
    for (const SkillLevel& step : monster.skills[i]->levels) {
      if (step.target >= 4 || step.powerFull <= 0) continue;
      const float power = (static_cast<float>(step.powerFull) * 3.0f + static_cast<float>(step.powerLow)) / 4.0f;
      const float places[3] = {n == 1 ? 1.0f : 0.6f, n == 1 ? 0.0f : 0.4f, 0.0f};
      const float hardest = static_cast<float>(std::max(step.powerFull, step.powerLow));
      for (int place = 0; place < n; ++place) {
        const CharacterRecord& m = Party().members[formation[place]];
        const float defence = static_cast<float>(Defence(m, monster, step.magical != 0));
        e.damageTaken[place] += share * places[place] * std::max(1.0f, power - defence);
        if (places[place] > 0.0f) e.hardestBlow[place] = std::max(e.hardestBlow[place], hardest - defence);
      }
    }
  }
  // The monster strikes back after every attack but the one that fells it; with a quarter
  // of its hardest blow on top for bad luck, everyone should keep some HP.
  e.survives = true;
  for (int place = 0; place < n; ++place) {
    const CharacterRecord& m = Party().members[formation[place]];
    const float taken =
        e.damageTaken[place] * static_cast<float>(std::max(0, e.turns - 1)) + 0.25f * e.hardestBlow[place];
    e.survives = e.survives && taken < 0.85f * static_cast<float>(m.maxHp);
  }
  return e;
}

}  // namespace qmtest
