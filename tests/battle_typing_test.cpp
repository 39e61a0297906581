// The typed attack, typed through key events from each word's own key string: the keys,
// the blows of each kind, the other members' clocks, the time limit and the typing line.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/harness/harness.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

using qm::e3d::DrawRecord;
using qmtest::BattleHost;

PlayerData& Party() { return g_Session.party; }

// Every rate 1, no defence, no bonus, one experience point a hit.
void PlainMonster(int hp) {
  MonsterRecord& m = g_Battle.monster;
  m.hp = m.maxHp = hp;
  std::fill(std::begin(m.attributeRates), std::end(m.attributeRates), 1.0f);
  m.physicalDefence = m.magicDefence = 0;
  m.accessoryAttackBonus = m.accessoryDefenceBonus = 0;
  m.expPerHit = 1;
}

// A fight with the formation given, up to the start of the typed attack.
void StartAttack(BattleHost& host, std::vector<int> formation, int hp) {
  Party().formation = std::move(formation);
  host.StartRandomFight();
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  PlainMonster(hp);
  host.BeginAttack();
  ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
}

// The key line's letters drawn in a frame (the typed letters in flight lie below it).
std::vector<DrawRecord> KeyLine(int frame) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::SpriteDraws(frame, "Alphabet.png"))
    if (r.y == 370.0f) out.push_back(r);
  return out;
}

const TypingWord& WordWhere(bool (*fits)(const TypingWord&)) {
  for (const TypingWord& w : g_Battle.typing.words)
    if (fits(w)) return w;
  ADD_FAILURE() << "no such word";
  return g_Battle.typing.words.front();
}

TEST(BattleTyping, EachKeyIsJudgedAgainstTheNextCharacterOnly) {
  BattleHost host;
  StartAttack(host, {0, 1, 2}, 100000);
  const std::string first = g_Battle.word.keyString;
  ASSERT_FALSE(first.empty());
  host.Type(first[0] == 'Q' ? 'Z' : 'Q');  // a wrong key does nothing at all
  EXPECT_EQ(g_Battle.keysThisTurn, 0);
  EXPECT_EQ(g_Battle.typedPos, 0);

  for (size_t i = 0; i + 1 < first.size(); ++i) {
    host.Type(first[i]);
    EXPECT_EQ(g_Battle.keysThisTurn, static_cast<int>(i + 1));
    EXPECT_EQ(g_Battle.typedPos, static_cast<int>(i + 1));
  }
  // The last key: the next word stands in the line in that same frame.
  const int frame = host.NextFrame();
  host.Type(first.back());
  EXPECT_EQ(g_Battle.typedPos, 0);
  EXPECT_EQ(KeyLine(frame).size(), g_Battle.word.keyString.size());
  EXPECT_EQ(g_Battle.keysTowardBlow, static_cast<int>(first.size()));

  // Two keys going down in one frame: the second is lost.
  const std::string& next = g_Battle.word.keyString;
  ASSERT_GE(next.size(), 2u);
  int before = g_Battle.keysThisTurn;
  qm::harness::TapKey(qmtest::KeyFor(next[0]));
  qm::harness::TapKey(qmtest::KeyFor(next[1]));
  host.Frames(2);
  EXPECT_EQ(g_Battle.keysThisTurn, before + 1);
  EXPECT_EQ(g_Battle.typedPos, 1);

  // A key held down types once.
  before = g_Battle.keysThisTurn;
  const char held = g_Battle.word.keyString[1];
  g_Battle.word.keyString = std::string(6, held);
  qm::harness::PressKey(qmtest::KeyFor(held));
  host.Frames(4);
  qm::harness::ReleaseKey(qmtest::KeyFor(held));
  EXPECT_EQ(g_Battle.keysThisTurn, before + 1);

  // "-" is typed with the minus key or with Insert.
  for (int key : {static_cast<int>(VK_OEM_MINUS), static_cast<int>(VK_INSERT)}) {
    g_Battle.word = WordWhere([](const TypingWord& w) { return w.keyString.find('-') != std::string::npos; });
    g_Battle.typedPos = static_cast<int>(g_Battle.word.keyString.find('-'));
    before = g_Battle.keysThisTurn;
    host.Frame();
    host.Press(key);
    EXPECT_EQ(g_Battle.keysThisTurn, before + 1) << key;
  }
}

TEST(BattleTyping, FencerStrikesOnEveryNthKeyOfTheBattle) {
  BattleHost host;
  Party().members[0].weapon = g_ItemDb.GetWeapon(2);  // attack 16, a blow every 3 keys
  StartAttack(host, {0}, 100000);
  const int blow = (9 + 16) * 3;
  std::vector<int> strikes;
  for (int key = 1; key <= 10; ++key) {
    const int hp = g_Battle.monster.hp;
    host.TypeNextKey();
    if (g_Battle.monster.hp != hp) {
      EXPECT_EQ(hp - g_Battle.monster.hp, blow);
      strikes.push_back(key);
    }
  }
  EXPECT_EQ(strikes, (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(g_Battle.damageThisTurn, 3 * blow);

  // The count runs on into the next turn: keys 11 and 12, the blow on the 12th.
  host.Press(VK_SPACE);
  ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 2000));
  PlainMonster(100000);
  host.BeginAttack();
  host.TypeNextKey();
  EXPECT_EQ(g_Battle.monster.hp, 100000);
  host.TypeNextKey();
  EXPECT_EQ(g_Battle.monster.hp, 100000 - blow);

  // A blow the defence stops deals nothing, but the hit still gives experience and the
  // picture still plays.
  g_Battle.monster.physicalDefence = 1000;
  g_Battle.runningEffects.clear();
  const int exp = Party().members[0].exp;
  for (int i = 0; i < 3; ++i) host.TypeNextKey();
  EXPECT_EQ(g_Battle.monster.hp, 100000 - blow);
  EXPECT_EQ(Party().members[0].exp, exp + 3);
  EXPECT_FALSE(g_Battle.runningEffects.empty());
}

TEST(BattleTyping, BlowsGoOnAfterTheMonstersHpHasFallen) {
  BattleHost host;
  StartAttack(host, {0}, 30);  // the first weapon: 13 a key, a blow every 2 keys
  for (int i = 0; i < 8; ++i) host.TypeNextKey();
  EXPECT_EQ(g_Battle.monster.hp, 30 - 4 * 26);
  EXPECT_EQ(g_Battle.state, BATTLE_TYPING);
  EXPECT_GT(g_Battle.remaining, 0);
  EXPECT_EQ(Party().members[0].exp, Party().members[0].levelStartExp + 8);
}

TEST(BattleTyping, FightersTripleBlowTriplesTheAttackAndAddsTheBonusOnce) {
  BattleHost host;
  Party().members[1].accessory = g_ItemDb.FindAccessory(1, nullptr);  // kind 0: attack bonus
  StartAttack(host, {1}, 100000);
  g_Battle.monster.accessoryAttackBonus = 5;
  const GloveRecord* glove = Party().members[1].glove;
  const int single = 8 + 3 + 5;
  const int triple = (8 + 3) * 3 + 5;
  int singles = 0, triples = 0;
  for (int i = 0; i < 150 && g_Battle.remaining > 0; ++i) {
    const int hp = g_Battle.monster.hp;
    host.TypeNextKey();
    const int damage = hp - g_Battle.monster.hp;
    if (damage == 0) continue;
    ASSERT_TRUE(damage == single || damage == triple) << damage;
    const SkillRecord* picture = damage == triple ? glove->tripleSkill : glove->skill;
    EXPECT_EQ(g_Battle.runningEffects.back().effectA, picture->levels.back().effectA);
    (damage == triple ? triples : singles) += 1;
  }
  EXPECT_GT(triples, 0);
  EXPECT_GT(singles, 5 * triples);
}

TEST(BattleTyping, MageChargesWhileTypingAndReleasesOneSpell) {
  BattleHost host;
  StartAttack(host, {2}, 100000);
  g_Battle.monster.magicDefence = 2;
  const int perHit = 10 + 4 - 2;  // magic, the staff's magic, less the magic defence
  ASSERT_EQ(g_Battle.magicChargePending, 1);
  const unsigned start = g_Battle.lastTick;
  for (int key = 1; key <= 20; ++key) {
    host.TypeNextKey();
    EXPECT_EQ(g_Battle.chargePreview, perHit * key);
  }
  EXPECT_EQ(g_Battle.monster.hp, 100000);
  g_Battle.runningEffects.clear();
  host.Press(VK_RETURN);  // ends the attack early
  const unsigned used = g_Battle.lastTick - start;
  EXPECT_EQ(g_Battle.monster.hp, 100000 - 20 * perHit);
  EXPECT_EQ(g_Battle.damageThisTurn, 20 * perHit);
  EXPECT_EQ(g_Battle.runningEffects.size(), Party().members[2].staff->spellSkills[0]->levels.size());
  EXPECT_EQ(g_Battle.battleTime, static_cast<int>(used));  // only the time used
  host.Frames(20);
  EXPECT_EQ(g_Battle.monster.hp, 100000 - 20 * perHit);  // once only

  // Next turn: the letters turn pale green, once, as soon as the charge would finish it.
  ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 2000));
  host.BeginAttack();
  g_Battle.monster.hp = 100;
  int assuredAt = 0;
  for (int key = 1; key <= 12; ++key) {
    const int frame = host.NextFrame();
    host.TypeNextKey();
    const auto line = KeyLine(frame);
    ASSERT_FALSE(line.empty());
    if (assuredAt == 0 && g_Battle.killAssured) assuredAt = key;
    EXPECT_EQ(line[0].r, g_Battle.killAssured ? 192 : 255);
    EXPECT_EQ(line[0].b, g_Battle.killAssured ? 192 : 255);
  }
  EXPECT_EQ(assuredAt, 9);  // 9 x 12 >= 100
  EXPECT_EQ(g_Battle.killSignalled, 1);
  ASSERT_GT(g_Battle.remaining, 0);
  while (g_Battle.remaining > 0) host.Frame();
  EXPECT_LE(g_Battle.monster.hp, 0);
  host.Frames(150);
  EXPECT_EQ(g_Battle.state, BATTLE_TYPING);  // no turn for a beaten monster
}

TEST(BattleTyping, MageInAnotherPlaceChargesWithItsOwnHits) {
  BattleHost host;
  StartAttack(host, {0, 2}, 100000);
  g_Battle.monster.physicalDefence = 1000;  // the fencer's blows deal nothing
  while (g_Battle.remaining > 0) host.Frame();
  const int hits = g_Battle.hitsThisTurn[1];
  EXPECT_EQ(hits, 5);  // level 1: 5 hits in 7000 ms
  EXPECT_EQ(g_Battle.monster.hp, 100000 - 14 * hits);
  EXPECT_EQ(g_Battle.totalHits[1], hits);
  EXPECT_EQ(g_Battle.battleTime, 7000);
}

TEST(BattleTyping, OtherMembersStrikeOnTheirOwnClocks) {
  qmtest::BattleHostOptions options;
  options.partyLevel = 2;  // 5 to 10 hits, evenly: level 2 strikes every 1330 ms
  BattleHost host(options);
  StartAttack(host, {0, 1, 2}, 100000);
  EXPECT_EQ(g_Battle.hitInterval[1], 1330);
  EXPECT_EQ(g_Battle.memberTimer[1], 7000);
  const int exp = Party().members[1].exp;
  for (int turn = 0; turn < 2; ++turn) {
    const unsigned start = g_Battle.lastTick;
    unsigned firstHit = 0;
    while (g_Battle.remaining > 0) {
      host.Frame();
      if (firstHit == 0 && g_Battle.hitsThisTurn[1] == 1) firstHit = g_Battle.lastTick - start;
    }
    // The first turn's first hit comes after a whole interval; the next turn's sooner, by
    // the part of the interval that had run when the attack ended (350 ms were left).
    const unsigned due = turn == 0 ? 1330 : 1330 - 350;
    EXPECT_GE(firstHit, due);
    EXPECT_LT(firstHit, due + 17);
    EXPECT_EQ(g_Battle.hitsThisTurn[1], 5);
    EXPECT_EQ(g_Battle.hitsThisTurn[2], 5);
    EXPECT_EQ(g_Battle.totalHits[1], 5 * (turn + 1));
    EXPECT_EQ(g_Battle.totalHits[0], 0);
    ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 2000));
    PlainMonster(100000);
    host.BeginAttack();
  }
  EXPECT_EQ(Party().members[1].exp, exp + 10);
}

TEST(BattleTyping, PausedClockStopsTimeAndTimersButNotKeys) {
  BattleHost host;
  StartAttack(host, {0, 1, 2}, 100000);
  g_Battle.timePaused = true;
  host.Frames(200);
  EXPECT_EQ(g_Battle.remaining, 7000);
  EXPECT_EQ(g_Battle.hitsThisTurn[1], 0);
  for (int i = 0; i < 4; ++i) host.TypeNextKey();
  EXPECT_EQ(g_Battle.keysThisTurn, 4);
  EXPECT_EQ(g_Battle.monster.hp, 100000 - 2 * 26);
}

TEST(BattleTyping, TimeLimitIsSevenSecondsOfTheClock) {
  struct Case {
    int frameStep;
    unsigned frameMs;  // the longest frame
    int closingFrames;
  };
  for (const Case c : {Case{1, 17, 100}, Case{2, 34, 50}}) {
    qmtest::BattleHostOptions options;
    options.frameStep = c.frameStep;
    BattleHost host(options);
    StartAttack(host, {0, 1, 2}, 100000);
    const unsigned start = g_Battle.lastTick;
    while (g_Battle.remaining > 0) host.Frame();
    EXPECT_GE(g_Battle.lastTick - start, 7000u);
    EXPECT_LT(g_Battle.lastTick - start, 7000u + c.frameMs);
    EXPECT_EQ(g_Battle.battleTime, 7000);
    int frames = 1;  // the closing delay began in the frame the time ran out
    while (g_Battle.state == BATTLE_TYPING && frames < 500) {
      host.Frame();
      ++frames;
    }
    EXPECT_EQ(g_Battle.state, BATTLE_ENEMY_TURN);
    EXPECT_EQ(frames, c.closingFrames);
  }

  // Space or Enter end the attack only while the host allows it.
  BattleHost host;
  StartAttack(host, {0, 1, 2}, 100000);
  g_Battle.confirmEndsAttack = false;
  host.Frames(30);
  host.Press(VK_SPACE);
  EXPECT_GT(g_Battle.remaining, 0);
  g_Battle.confirmEndsAttack = true;
  host.Press(VK_SPACE);
  EXPECT_EQ(g_Battle.remaining, 0);
  EXPECT_EQ(g_Battle.attackEnded, 1);
  EXPECT_GT(g_Battle.battleTime, 0);
  EXPECT_LT(g_Battle.battleTime, 1000);
}

TEST(BattleTyping, KeyLineShowsTheKeysThatFinishTheFencersBlow) {
  for (int above : {0, 1}) {
    BattleHost host;
    host.config.alphabetAbove = above;
    g_Battle.Release();
    host.SetupBattle();
    WeaponRecord sword = *g_ItemDb.GetWeapon(2);
    sword.keysPerBlow = 4;  // a blow every 4 keys
    Party().members[0].weapon = &sword;
    StartAttack(host, {0}, 100000);
    g_Battle.word = WordWhere([](const TypingWord& w) { return w.keyString.size() >= 7; });
    g_Battle.typedPos = 0;
    host.TypeNextKey();  // one key toward the blow
    const int frame = host.NextFrame();
    host.Frame();
    const float keyRow = above ? 300.0f : 370.0f;
    std::vector<DrawRecord> line;
    for (const DrawRecord& r : qmtest::SpriteDraws(frame, "Alphabet.png"))
      if (r.y == keyRow) line.push_back(r);
    const std::string& keys = g_Battle.word.keyString;
    ASSERT_EQ(line.size(), keys.size() - 1);  // the typed key is no longer in the line
    const float start = 400.0f - static_cast<float>(keys.size()) * 10.0f;
    for (size_t i = 0; i < line.size(); ++i) {
      const int row = i == 0 ? 0 : i < 3 ? 1 : 2;  // the next key, then the two that finish the blow
      EXPECT_FLOAT_EQ(line[i].v0, row / 3.0f) << i;
      EXPECT_FLOAT_EQ(line[i].x, start + static_cast<float>(i + 1) * 20.0f);
      EXPECT_FLOAT_EQ(line[i].u0, (keys[i + 1] == '-' ? 26 : keys[i + 1] - 'A') / 27.0f);
    }
    // The typed letter flies from the line toward the plate, one step a frame.
    ASSERT_EQ(g_Battle.flyingLetters.size(), 1u);
    EXPECT_GT(g_Battle.flyingLetters[0].posY, keyRow);
    for (const DrawRecord& r : qmtest::FrameRecords(frame)) {
      if (r.kind == qm::e3d::RecordKind::kText && r.text == g_Battle.word.displayText) {
        EXPECT_EQ(r.y, above ? 370 : 300);
      }
    }
  }
}

TEST(BattleTyping, AfterTheTimeTheCountersAndTheDamageStayButNotTheWord) {
  BattleHost host;
  StartAttack(host, {0, 1, 2}, 100000);
  for (int i = 0; i < 6; ++i) host.TypeNextKey();
  while (g_Battle.remaining > 0) host.Frame();
  const int damage = g_Battle.damageThisTurn;
  const int frame = host.NextFrame();
  host.Frame();
  EXPECT_TRUE(qmtest::SpriteDraws(frame, "Alphabet.png").empty());
  std::vector<std::string> texts;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == qm::e3d::RecordKind::kText) texts.push_back(r.text);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), g_Battle.word.displayText), 0);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "ダメージ"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::to_string(damage)), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "/2HIT "), 1);  // the fencer's, in the middle
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "HIT   "), 1);  // the mage's, spent

  // A letter whose flight starts at or below the panel is dropped at once.
  g_Battle.plateHeight = 2000;
  ASSERT_TRUE(host.RunUntil(BATTLE_COMMAND, 2000));
  host.BeginAttack();
  host.TypeNextKey();
  EXPECT_TRUE(g_Battle.flyingLetters.empty());
}

}  // namespace
