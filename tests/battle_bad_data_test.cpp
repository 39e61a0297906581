// Data the tables may hold but a fight cannot use as it stands: zero counts and sizes,
// missing equipment and pictures, an empty word list. The fight goes on, draws nothing
// that is not a number, and never divides by zero.
#include <gtest/gtest.h>

#include <cmath>

#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/frame_record.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"

namespace {

using qmtest::BattleHost;

PlayerData& Party() { return g_Session.party; }

bool Finite(const qm::e3d::DrawRecord& r) {
  for (float v : {r.u0, r.u1, r.v0, r.v1, r.scaleX, r.scaleY, r.x, r.y, r.left, r.top, r.right, r.bottom})
    if (!std::isfinite(v)) return false;
  return true;
}

// A step whose numbers are all 0 where the drawing and the timing divide by them.
SkillLevel ZeroStep(EffectRecord* effect, int target) {
  SkillLevel s;
  s.effectA = s.effectB = effect;
  s.target = target;
  s.powerFull = s.powerLow = 30;
  s.fixedVariant = -1;
  s.randomPoint = 1;
  s.mark = 1;
  s.scaleX = s.scaleY = 1.0f;
  return s;  // duration, frameCount and delay 0
}

TEST(BattleBadData, ZeroCountsAndPictureSizesGiveNoCrashAndNoNaN) {
  BattleHost host;
  // Effects of every kind without columns, rows or a picture size.
  EffectRecord effects[3];
  for (int kind = 0; kind < 3; ++kind) {
    effects[kind] = g_EffectTable.at(1);
    effects[kind].kind = kind;
    effects[kind].columns = effects[kind].rows = 0;
    effects[kind].width = effects[kind].height = 0;
  }
  SkillRecord partySkill, enemySkill;
  for (int kind = 0; kind < 3; ++kind) {
    partySkill.levels.push_back(ZeroStep(&effects[kind], 4));
    enemySkill.levels.push_back(ZeroStep(&effects[kind], 3));
  }
  WeaponRecord weapon = *g_ItemDb.GetWeapon(0);
  weapon.keysPerBlow = 0;
  weapon.skill = &partySkill;
  GloveRecord glove = *g_ItemDb.GetGlove(0);
  glove.skill = glove.tripleSkill = &partySkill;
  StaffRecord staff = *g_ItemDb.GetStaff(0);
  for (SkillRecord*& spell : staff.spellSkills) spell = &partySkill;
  Party().members[0].weapon = &weapon;
  Party().members[1].glove = &glove;
  Party().members[2].staff = &staff;
  for (CharacterRecord& m : Party().members) {
    m.expBase = 0;  // the level's thresholds are equal
    m.UpdateExpThresholds();
    m.maxHp = 0;
  }

  host.StartRandomFight();
  MonsterRecord& monster = g_Battle.monster;
  monster.maxHp = 0;
  monster.hp = 5000;
  monster.scale = 0.0f;  // drawn at size 0: no room for a random point
  monster.skills = {&enemySkill};
  monster.skillWeights = {1};
  // Pictures the kit refused: every size 0.
  g_Battle.plateWidth = g_Battle.plateHeight = g_Battle.edgeWidth = g_Battle.edgeHeight = 0;
  for (PictureSize* size : {&g_Battle.letterBackSize, &g_Battle.alphabetSize, &g_Battle.numberSize,
                            &g_Battle.hpGaugeBackSize, &g_Battle.timeGaugeSize})
    *size = PictureSize();
  qm::e3d::ClearRecords();

  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
    g_Battle.activeMember = turn;  // the fencer, then the fighter types
    host.BeginAttack();
    for (int i = 0; i < 40; ++i) host.TypeNextKey();
    ASSERT_TRUE(host.RunUntil(BATTLE_ENEMY_TURN, 600));
    ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 600));
  }
  EXPECT_LT(monster.hp, 5000);
  for (const auto& r : qm::e3d::Records()) ASSERT_TRUE(Finite(r)) << r.path << " frame " << r.frame;
  for (float v : {g_Battle.hitReactX, g_Battle.hitReactY, g_Battle.hitReactZ, g_Battle.lastHitVariant})
    EXPECT_TRUE(std::isfinite(v));
}

TEST(BattleBadData, MissingEquipmentStillCountsEveryHit) {
  BattleHost host;
  Party().members[0].weapon = nullptr;
  Party().members[1].glove = nullptr;
  Party().formation = {0, 1};
  host.StartRandomFight();
  g_Battle.monster.hp = g_Battle.monster.maxHp = 5000;
  host.BeginAttack();
  for (int i = 0; i < 10; ++i) host.TypeNextKey();
  while (g_Battle.remaining > 0) host.Frame();
  EXPECT_EQ(g_Battle.monster.hp, 5000);  // no blow without the weapon or the gloves
  EXPECT_EQ(g_Battle.totalHits[0], 10);
  EXPECT_EQ(g_Battle.totalHits[1], 5);
  EXPECT_EQ(Party().members[0].exp, Party().members[0].levelStartExp + 10 * g_Battle.monster.expPerHit);

  // Equipment whose skill is missing strikes all the same, without a picture.
  WeaponRecord weapon = *g_ItemDb.GetWeapon(0);
  weapon.skill = nullptr;
  Party().members[0].weapon = &weapon;
  ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 600));
  host.BeginAttack();
  g_Battle.runningEffects.clear();
  g_Battle.activeMember = 0;
  for (int i = 0; i < 4; ++i) host.TypeNextKey();
  EXPECT_LT(g_Battle.monster.hp, 5000);
  EXPECT_TRUE(g_Battle.runningEffects.empty());
}

TEST(BattleBadData, WithoutWordsTheAttackIsRefused) {
  BattleHost host;
  g_Battle.typing.words.clear();
  host.StartRandomFight();
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_TRUE(g_Battle.word.keyString.empty());
  const int playing = qm::audio::PlayingCount(qm::audio::Group::kEffects);
  host.BeginAttack();
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(g_Battle.confirm, 0);
  EXPECT_EQ(qm::audio::PlayingCount(qm::audio::Group::kEffects), playing + 1);  // the refusal sound
}

}  // namespace
