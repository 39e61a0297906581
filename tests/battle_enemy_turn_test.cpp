// The monster's turn with a fixed generator: where its steps land, the blows against the
// members' defences and guards, the damage numbers, knock-outs and the shrinking formation.
#include <gtest/gtest.h>

#include "core/genrand.h"
#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/frame_record.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

using qm::e3d::DrawRecord;
using qmtest::BattleHost;

constexpr int kClaw = 14;   // a kind-1 picture: 4 columns, drawn 600 x 150
constexpr int kFire = 16;   // kind 2
constexpr int kIce = 17;    // kind 2
constexpr int kSlash = 20;  // kind 0

PlayerData& Party() { return g_Session.party; }

SkillLevel Step(int effect, int target, int powerFull, int magical = 0) {
  SkillLevel s;
  s.effectA = s.effectB = &g_EffectTable.at(effect);
  s.target = target;
  s.powerFull = s.powerLow = powerFull;
  s.magical = magical;
  s.duration = 4;
  s.frameCount = 4;
  s.fixedVariant = -1;
  s.scaleX = s.scaleY = 1.0f;
  s.mark = 1;
  return s;
}

// A fight in the command menu whose monster has only `skill`, at full HP.
void StartFight(BattleHost& host, SkillRecord& skill) {
  host.StartRandomFight();
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  g_Battle.monster.hp = g_Battle.monster.maxHp = 1000;
  g_Battle.monster.skills = {&skill};
  g_Battle.monster.skillWeights = {1};
}

// The monster's turn up to the frame of the launch; its blows land in that frame.
void LaunchNow(BattleHost& host) {
  g_Battle.BeginEnemyTurn();
  g_Battle.enemyLeadIn = 0;
  host.Frame();
}

// Seeds the generator so that its next draw, mod 1000, is `r`.
void SeedSoNextDrawIs(unsigned r) {
  for (uint32_t seed = 1;; ++seed) {
    InitGenrand(seed);
    if (GenrandInt32() % 1000u == r) {
      InitGenrand(seed);
      return;
    }
  }
}

TEST(BattleEnemyTurn, DrawnPlacesFollowTheThresholdsAndTheAccessories) {
  struct Case {
    int members, frontShift, middleShift;
    unsigned r;
    int place;
  };
  const Case cases[] = {
      {3, 0, 0, 598, 0},   {3, 0, 0, 599, 1},   {3, 0, 0, 997, 1},   {3, 0, 0, 998, 2},
      {3, 0, 0, 999, 2},   {2, 0, 0, 999, 1},   {1, 0, 0, 700, 0},   {3, 100, 0, 698, 0},
      {3, 100, 0, 699, 1}, {3, 0, 100, 498, 0}, {3, 0, 100, 499, 1}, {3, 100, 100, 499, 1},
  };
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kClaw, 3, 0)};
  StartFight(host, skill);
  static AccessoryRecord front, middle;
  front.kind = middle.kind = 4;
  for (const Case& c : cases) {
    Party().formation = {0, 1, 2};
    Party().formation.resize(c.members);
    front.targetShift = c.frontShift;
    middle.targetShift = c.middleShift;
    Party().members[0].accessory = &front;
    Party().members[1].accessory = &middle;
    g_Battle.runningEffects.clear();
    g_Battle.BeginEnemyTurn();
    g_Battle.enemyLeadIn = 0;
    SeedSoNextDrawIs(c.r);
    host.Frame();
    ASSERT_EQ(g_Battle.runningEffects.size(), 1u);
    EXPECT_EQ(g_Battle.runningEffects[0].target, c.place) << c.members << " " << c.r;
    EXPECT_FLOAT_EQ(g_Battle.runningEffects[0].x, 800.0f / c.members * (c.place + 0.5f));
  }
}

TEST(BattleEnemyTurn, SamePlaceAndFixedPlaces) {
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kClaw, 3, 0), Step(kClaw, 3, 0), Step(kClaw, 3, 0)};
  skill.levels[1].samePlace = skill.levels[2].samePlace = 1;
  StartFight(host, skill);
  bool awayFromTheFront = false;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    g_Battle.runningEffects.clear();
    g_Battle.BeginEnemyTurn();
    g_Battle.enemyLeadIn = 0;
    InitGenrand(seed);
    host.Frame();
    ASSERT_EQ(g_Battle.runningEffects.size(), 3u);
    EXPECT_EQ(g_Battle.runningEffects[1].target, g_Battle.runningEffects[0].target);
    EXPECT_EQ(g_Battle.runningEffects[2].target, g_Battle.runningEffects[0].target);
    awayFromTheFront |= g_Battle.runningEffects[0].target != 0;
  }
  EXPECT_TRUE(awayFromTheFront);

  // Fixed places hit those places; one the formation lacks is skipped.
  skill.levels = {Step(kClaw, 0, 0), Step(kClaw, 2, 0)};
  for (int members : {3, 2}) {
    Party().formation = {0, 1, 2};
    Party().formation.resize(members);
    g_Battle.runningEffects.clear();
    LaunchNow(host);
    ASSERT_EQ(g_Battle.runningEffects.size(), members == 3 ? 2u : 1u);
    EXPECT_EQ(g_Battle.runningEffects[0].target, 0);
    if (members == 3) {
      EXPECT_EQ(g_Battle.runningEffects[1].target, 2);
    }
  }
}

TEST(BattleEnemyTurn, BlowsMeetDefenceArmourAndGuard) {
  // The fixture party's defences (member's own plus the armour's), physical / magic:
  // fencer 5 / 2, fighter 4 / 2, mage 2 / 6.
  struct Case {
    int place, magical, power;
    bool defenceAccessory;
    int hpLost;   // also the damage number, when above 0
    bool guard;   // the armour's guard picture plays
  };
  const Case cases[] = {
      {0, 0, 12, false, 7, false},  // a plain blow
      {0, 0, 5, false, 0, true},    // the fencer's armour stops a physical blow
      {0, 1, 2, false, 1, false},   // ... but not a magic one
      {1, 0, 4, false, 1, false},   // the fighter always takes 1
      {2, 0, 2, false, 1, false},
      {2, 1, 6, false, 0, true},    // the mage's armour stops a magic blow
      {0, 0, 0, false, 0, false},   // no power: nothing at all
      {0, 0, 9, true, 0, true},     // the defence accessory adds the monster's bonus of 4
      {0, 3, 2, false, 0, false},   // other magic kinds guard nothing
  };
  BattleHost host;
  SkillRecord skill;
  StartFight(host, skill);
  g_Battle.monster.accessoryDefenceBonus = 4;
  for (const Case& c : cases) {
    CharacterRecord& m = Party().members[c.place];
    m.hp = 100;
    m.accessory = c.defenceAccessory ? g_ItemDb.FindAccessory(2, nullptr) : nullptr;
    skill.levels = {Step(kClaw, c.place, c.power, c.magical)};
    g_Battle.runningEffects.clear();
    g_Battle.partyDamageTimers[c.place].clear();
    LaunchNow(host);
    EXPECT_EQ(m.hp, 100 - c.hpLost) << c.place << " " << c.power;
    const std::vector<int> numbers = c.hpLost > 0 ? std::vector<int>{c.hpLost} : std::vector<int>{};
    EXPECT_EQ(g_Battle.partyDamageNumbers[c.place], numbers);
    EXPECT_EQ(g_Battle.partyDamageTimers[c.place].size(), numbers.size());
    int guards = 0;
    for (const SkillLevel& s : g_Battle.runningEffects)
      if (s.effectA == m.armor->skill->levels[0].effectA) {
        ++guards;
        EXPECT_EQ(s.target, 4);  // a guard strikes nobody
      }
    EXPECT_EQ(guards, c.guard ? 1 : 0);
    EXPECT_EQ(g_Battle.memberReactPower[c.place], c.power);
  }
}

TEST(BattleEnemyTurn, PowerBlendsTowardItsLowValueAsTheMonsterWeakens) {
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kClaw, 0, 20)};
  skill.levels[0].powerLow = 40;
  StartFight(host, skill);
  struct Case {
    int hp, power;
  };
  for (const Case c : {Case{1000, 20}, Case{500, 25}, Case{0, 40}}) {
    g_Battle.monster.hp = c.hp;
    LaunchNow(host);
    EXPECT_EQ(g_Battle.memberReactPower[0], c.power) << c.hp;
  }
}

TEST(BattleEnemyTurn, DamageNumbersHopAndSettleOverTheMember) {
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kClaw, 1, 11), Step(kClaw, 1, 7)};  // 7 and 3 against the fighter's 4
  StartFight(host, skill);
  LaunchNow(host);
  ASSERT_EQ(g_Battle.partyDamageNumbers[1], (std::vector<int>{7, 3}));
  host.Frames(30);
  const int frame = host.NextFrame();
  host.Frame();
  const auto digits = qmtest::SpriteDraws(frame, "number.png");
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_FLOAT_EQ(digits[0].u0, 0.7f);
  EXPECT_FLOAT_EQ(digits[1].u0, 0.3f);
  const float rest = 600.0f - (0.7f * 140.0f + 40.0f) - 38.0f;
  EXPECT_FLOAT_EQ(digits[0].x, 400.0f - 19.0f / 2.0f);
  EXPECT_FLOAT_EQ(digits[0].y, rest);
  EXPECT_FLOAT_EQ(digits[1].y, rest - 38.0f);  // the second number one line higher
}

TEST(BattleEnemyTurn, KnockOutThenSlideThenLeaveTheFormation) {
  struct Case {
    int knocked, active, activeAfter;
  };
  const Case cases[] = {{2, 2, 1}, {0, 0, 0}, {0, 2, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    BattleHost host;
    SkillRecord skill;
    skill.levels = {Step(kClaw, c.knocked, 100), Step(kClaw, c.knocked, 100)};
    skill.levels[1].delay = 10;  // still running after the knock-out
    StartFight(host, skill);
    g_Battle.activeMember = c.active;
    CharacterRecord& m = Party().members[c.knocked];
    m.hp = 5;
    const int crashes = qm::audio::TimesStarted("Material\\SE\\Battle\\Crash.wav");
    LaunchNow(host);
    EXPECT_EQ(m.knockedOut, 1);
    EXPECT_EQ(m.knockOutFrames, 40);
    if (m.kind == 2) {
      EXPECT_EQ(g_Battle.magicChargePending, 0);
    }
    const std::string face = "Chara" + std::to_string(c.knocked) + ".bmp";
    float restY = 0.0f;
    // While a step still runs the face stays where it is and the countdown waits.
    while (!g_Battle.runningEffects.empty()) {
      const int frame = host.NextFrame();
      host.Frame();
      auto faces = qmtest::SpriteDraws(frame, face);
      if (g_Battle.memberReactTimer[c.knocked] <= 0 && !faces.empty()) restY = faces[0].y;
    }
    EXPECT_EQ(m.knockOutFrames, 40);
    EXPECT_EQ(g_Battle.partyDamageNumbers[c.knocked].size(), 2u);  // the second blow still counts
    EXPECT_LT(m.hp, -100);
    ASSERT_GT(restY, 0.0f);
    host.Frames(5);
    const int frame = host.NextFrame();
    host.Frame();
    ASSERT_EQ(qmtest::SpriteDraws(frame, face).size(), 1u);
    EXPECT_FLOAT_EQ(qmtest::SpriteDraws(frame, face)[0].y, restY + 5 * 4.5f);
    ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 300));
    EXPECT_EQ(host.lastEnemyTurnResult, 1000);
    EXPECT_EQ(qm::audio::TimesStarted("Material\\SE\\Battle\\Crash.wav") - crashes, 1);  // once a knock-out
    EXPECT_EQ(Party().formation.size(), 2u);
    EXPECT_EQ(std::count(Party().formation.begin(), Party().formation.end(), c.knocked), 0);
    EXPECT_EQ(m.hp, 1);
    EXPECT_EQ(m.knockedOut, 0);
    EXPECT_EQ(Party().memberFlags[c.knocked], 0);
    EXPECT_EQ(g_Battle.activeMember, c.activeAfter) << c.knocked << " " << c.active;
  }
}

TEST(BattleEnemyTurn, DelayedPictureAtHalfSizeAndAlternatingPictures) {
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kClaw, 0, 0)};
  skill.levels[0].delay = 5;
  StartFight(host, skill);
  const EffectRecord& claw = g_EffectTable.at(kClaw);
  const float full = 600.0f / static_cast<float>(claw.width);
  const int frame = host.NextFrame();
  LaunchNow(host);
  auto draws = qmtest::SpriteDraws(frame, "enemy_claw.png");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].scaleX, 0.5f * full);  // visible during the wait, at half size
  host.Frames(10 + 4);
  const int later = host.NextFrame();
  host.Frame();
  draws = qmtest::SpriteDraws(later, "enemy_claw.png");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_FLOAT_EQ(draws[0].scaleX, full);

  // An alternating step shows its two pictures in turn, from one launch to the next and
  // from one battle to the next.
  skill.levels = {Step(kFire, 0, 0)};
  skill.levels[0].effectB = &g_EffectTable.at(kIce);
  skill.levels[0].alternate = 1;
  std::vector<const EffectRecord*> shown;
  for (int launch = 0; launch < 3; ++launch) {
    g_Battle.runningEffects.clear();
    LaunchNow(host);
    shown.push_back(g_Battle.runningEffects.at(0).effect);
  }
  g_Battle.state = BATTLE_NONE;
  StartFight(host, skill);
  g_Battle.runningEffects.clear();
  LaunchNow(host);
  shown.push_back(g_Battle.runningEffects.at(0).effect);
  const EffectRecord* a = &g_EffectTable.at(kFire);
  const EffectRecord* b = &g_EffectTable.at(kIce);
  EXPECT_EQ(shown, (std::vector<const EffectRecord*>{a, b, a, b}));
}

TEST(BattleEnemyTurn, SlashCrossesThePlateAlongItsDirection) {
  BattleHost host;
  SkillRecord skill;
  skill.levels = {Step(kSlash, 0, 0)};
  skill.levels[0].fixedVariant = 2;  // to the left (-90 degrees)
  skill.levels[0].speed = 10.0f;
  StartFight(host, skill);
  const EffectRecord& slash = g_EffectTable.at(kSlash);
  std::vector<float> xs;
  for (int i = 0; i < 9; ++i) {
    const int frame = host.NextFrame();
    if (i == 0) {
      LaunchNow(host);
    } else {
      host.Frame();
    }
    for (const DrawRecord& r : qmtest::SpriteDraws(frame, "enemy_slash.png")) {
      xs.push_back(r.x);
      EXPECT_FLOAT_EQ(r.u0, 2.0f / 8.0f);
    }
  }
  ASSERT_EQ(xs.size(), 9u);  // 2 x duration + 1 frames
  const float half = static_cast<float>(slash.drawWidth) / 8.0f * 0.5f;
  const float point = 800.0f / 3.0f * 0.5f;
  EXPECT_FLOAT_EQ(xs[4], point - half);  // through the plate point at half time
  EXPECT_FLOAT_EQ(xs[0] - xs[4], 40.0f);  // moving left, 10 a frame
}

TEST(BattleEnemyTurn, BannerShowsTheMonsterAndThenItsSkill) {
  BattleHost host;
  SkillRecord skill;
  skill.name = "ひっかき";
  skill.levels = {Step(kClaw, 0, 0)};
  StartFight(host, skill);
  g_Battle.BeginEnemyTurn();
  const std::string caption = g_Battle.monster.name + "のターン";
  for (int frame = 1; frame <= 31; ++frame) {
    const int recorded = host.NextFrame();
    host.Frame();
    std::vector<DrawRecord> texts;
    for (const DrawRecord& r : qmtest::FrameRecords(recorded))
      if (r.kind == qm::e3d::RecordKind::kText && r.id == g_Battle.messageFont) texts.push_back(r);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, caption);
    EXPECT_EQ(texts[0].x, static_cast<int>(400 - caption.size() * 8));
    EXPECT_EQ(texts[0].y, 300 - 33);
    const bool named = g_Battle.enemyLeadIn <= 30;
    ASSERT_EQ(texts.size(), named ? 2u : 1u) << frame;
    if (named) {
      EXPECT_EQ(texts[1].text, skill.name);
      EXPECT_EQ(texts[1].b, 0);  // yellow
      EXPECT_EQ(texts[1].y, 300);
    }
    EXPECT_EQ(named, frame >= 30);
  }
}

}  // namespace
