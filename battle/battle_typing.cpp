// The timed typed attack: the clock, the other members' timed hits, the active member's
// hit on every correct key, the end of the attack with the mage's spell, and the closing
// delay before the monster's turn.
#include "battle/battle.h"
#include "core/safe_math.h"
#include "data/party_rules.h"
#include "platform/easy3d/easy3d.h"

int CBattle::ChargeHits() const {
  if (party == nullptr) return -1;
  if (MemberAt(activeMember) == &party->members[kSpellMember]) return keysThisTurn;
  for (int i = 0; i < FormationSize(); ++i) {
    if (MemberAt(i)->kind == KIND_MAGE) return hitsThisTurn[i];
  }
  return -1;
}

void CBattle::ReleaseSpell() {
  const int hits = ChargeHits();
  if (hits < 0) return;
  const StaffRecord* staff = party->members[kSpellMember].staff;
  const int damage = SpellDamage(hits);  // 0 without a staff
  if (staff == nullptr || damage <= 0) return;
  monster.hp -= damage;
  damageThisTurn += damage;
  ApplyHit(staff->spellSkills[SpellAttributeIndex() - 2], damage, BLOW_SPELL);
}

int CBattle::UpdateTyping() {
  if (state != BATTLE_TYPING) return 0;

  // 1. The clock.
  if (remaining > 0 && !timePaused) {
    const unsigned int now = timeGetTime();
    const long long left = static_cast<long long>(remaining) - static_cast<unsigned int>(now - lastTick);
    remaining = left > 0 ? static_cast<int>(left) : 0;
    lastTick = now;
    remainingShown = remaining;
  }

  // A blow of damage above 0 hurts the monster; a weaker one still shows its picture.
  auto strike = [this](SkillRecord* skill, int damage, int blowKind) {
    if (damage > 0) {
      monster.hp -= damage;
      damageThisTurn += damage;
    } else {
      damage = 0;
    }
    ApplyHit(skill, damage, blowKind);
  };
  // A fencer without a weapon or a fighter without gloves lands its hits with no blow.
  auto fistBlow = [this, &strike](const CharacterRecord& m) {
    if (m.glove == nullptr) return;
    bool triple = false;
    const int damage = FistDamage(m, &triple);
    strike(triple ? m.glove->tripleSkill : m.glove->skill, damage, BLOW_FIST);
  };
  auto bladeBlowOn = [this, &strike](const CharacterRecord& m, int count) {
    if (m.weapon == nullptr || count % qm::AtLeastOne(m.weapon->keysPerBlow) != 0) return;
    strike(m.weapon->skill, BladeDamage(m), BLOW_BLADE);
  };

  // 2. The other members' own hits, one per member and frame at most.
  if (!timePaused) {
    for (int i = 0; i < FormationSize(); ++i) {
      if (i == activeMember || hitInterval[i] <= 0) continue;
      if (memberTimer[i] - remainingShown < hitInterval[i]) continue;
      memberTimer[i] -= hitInterval[i];
      CharacterRecord& m = *MemberAt(i);
      GainExp(m, monster.expPerHit);
      hitsThisTurn[i] += 1;
      blowCounter[i] += 1;
      if (m.kind == KIND_FIGHTER) {
        fistBlow(m);
      } else if (m.kind == KIND_FENCER) {
        bladeBlowOn(m, blowCounter[i]);
      }
    }
  }

  // 3. The active member's hit.
  if (keyCorrect) {
    E3DPlaySound(absorbSound, 0, 16384);
    if (CharacterRecord* m = MemberAt(activeMember)) {
      GainExp(*m, monster.expPerHit);
      if (m->kind == KIND_FENCER) {
        bladeBlowOn(*m, keysTowardBlow);
      } else if (m->kind == KIND_FIGHTER) {
        fistBlow(*m);
      }
    }
  }

  // 4. The end of the attack: time out, or Space or Enter.
  if (confirm || remaining <= 0) {
    if (attackEnded == 0) {
      E3DPlaySound(buySound, 0, 16384);
      remainingShown = remaining;
      attackEnded = 1;
      for (int i = 0; i < kPlaces; ++i) totalHits[i] += i == activeMember ? keysThisTurn : hitsThisTurn[i];
      battleTime += remaining > 0 ? timeLimit - remaining : 7000;
    }
    if (magicChargePending) ReleaseSpell();
    confirm = 0;
    magicChargePending = 0;
    remaining = 0;
  }

  // 5. What the charge would deal now.
  if (magicChargePending && remaining > 0) {
    const int hits = ChargeHits();
    chargePreview = hits < 0 ? 0 : SpellDamage(hits);
  } else {
    chargePreview = 0;
  }

  // 6. The closing delay, then the monster's turn (a beaten monster's end is the victory's).
  if (remaining <= 0) {
    if (turnDelay > 0) turnDelay -= config.frameStep;
    if (turnDelay <= 0 && monster.hp > 0) BeginEnemyTurn();
  }
  return 0;
}
