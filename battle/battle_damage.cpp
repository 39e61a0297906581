// The damage of one blow: blade, fist and spell, against the monster's attribute rates and
// defences. Conversions to int truncate toward 0.
#include "battle/battle.h"
#include "core/genrand.h"
#include "core/safe_math.h"

namespace {

constexpr int kRateBlade = 0;
constexpr int kRateFist = 1;
constexpr int kAttackAccessoryKind = 0;

}  // namespace

int CBattle::AccessoryAttackBonus(const CharacterRecord& member) const {
  return member.accessory != nullptr && member.accessory->kind == kAttackAccessoryKind ? monster.accessoryAttackBonus
                                                                                       : 0;
}

int CBattle::SpellAttributeIndex() const { return spellAttribute >= 2 && spellAttribute <= 5 ? spellAttribute : 2; }

int CBattle::BladeDamage(const CharacterRecord& member) const {
  const WeaponRecord& w = *member.weapon;
  const int base = qm::TruncateToInt(static_cast<float>(member.attack + w.attack + AccessoryAttackBonus(member)) *
                                     monster.attributeRates[kRateBlade]);
  return (base - monster.physicalDefence) * qm::AtLeastOne(w.keysPerBlow);
}

int CBattle::FistDamage(const CharacterRecord& member, bool* triple) const {
  const int multiplier = GenrandInt32() % 20 == 0 ? 3 : 1;
  if (triple != nullptr) *triple = multiplier == 3;
  // The triple blow triples the attack part only; the accessory bonus is added once.
  const int attack = (member.attack + member.glove->attack) * multiplier + AccessoryAttackBonus(member);
  return qm::TruncateToInt(static_cast<float>(attack) * monster.attributeRates[kRateFist]) - monster.physicalDefence;
}

int CBattle::SpellDamage(int hits) const {
  if (party == nullptr) return 0;
  const CharacterRecord& m = party->members[kSpellMember];
  if (m.staff == nullptr) return 0;
  const int base = qm::TruncateToInt(static_cast<float>(m.magic + m.staff->magic + AccessoryAttackBonus(m)) *
                                     monster.attributeRates[SpellAttributeIndex()]);
  return (base - monster.magicDefence) * hits;
}
