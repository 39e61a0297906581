// The flow around the typed attack: the two starts of a fight, the appearance, the command
// menu with its keys, the start of the turns and the monster's weighted skill draw.
#include <gtest/gtest.h>

#include "battle/hit_interval.h"
#include "data/item_db.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

using qmtest::BattleHost;

PlayerData& Party() { return g_Session.party; }

// The frame's texts in the message font (not the members' levels).
std::vector<qm::e3d::DrawRecord> Texts(int frame) {
  std::vector<qm::e3d::DrawRecord> out;
  for (const auto& r : qmtest::FrameRecords(frame))
    if (r.kind == qm::e3d::RecordKind::kText && r.id == g_Battle.messageFont) out.push_back(r);
  return out;
}

TEST(BattleFlow, RandomEncounterWaitsForHoldThenResetsTheFight) {
  BattleHost host;
  // Leftovers of an earlier fight.
  g_Battle.runningEffects.resize(3);
  g_Battle.keysTowardBlow = 5;
  g_Battle.battleTime = 9000;
  g_Battle.totalHits[1] = 7;
  g_Battle.killAssured = true;
  g_Battle.killSignalled = 1;
  g_Battle.deathDrop = 3;
  g_Battle.specialBattle = true;

  host.encounterPending = 1;
  host.battleHold = 1;
  host.Frame();
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(host.encounterPending, 1);
  host.battleHold = 0;
  host.Frame();
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(host.encounterPending, 0);
  bool fromFloor = false;
  for (const MonsterRecord& m : g_MonsterTable.randomMonsters) fromFloor |= m.name == g_Battle.monster.name;
  EXPECT_TRUE(fromFloor);
  EXPECT_TRUE(g_Battle.runningEffects.empty());
  EXPECT_EQ(g_Battle.keysTowardBlow, 0);
  EXPECT_EQ(g_Battle.battleTime, 0);
  EXPECT_EQ(g_Battle.totalHits[1], 0);
  EXPECT_FALSE(g_Battle.killAssured);
  EXPECT_EQ(g_Battle.killSignalled, 0);
  EXPECT_EQ(g_Battle.deathDrop, 60);
  EXPECT_FALSE(g_Battle.specialBattle);
  EXPECT_EQ(g_Battle.lastHitVariant, -1.0f);
  EXPECT_EQ(g_Battle.lastEnemyVariant, -1.0f);

  // A floor without random monsters drops the encounter.
  g_Battle.state = BATTLE_NONE;
  g_MonsterTable.randomMonsters.clear();
  host.encounterPending = 1;
  host.Frame();
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(host.encounterPending, 0);
}

TEST(BattleFlow, SpotBattleByFloorAndSpecialMonster) {
  struct Case {
    int floor;
    int monsterIndex;
    int state;
    bool lastBattle;
    bool musicAtOnce;
  };
  const Case cases[] = {{1, 1, BATTLE_APPEAR, false, false},
                        {4, 0, BATTLE_LAST_INTRO, true, true},
                        {1, 7, BATTLE_NONE, false, false}};  // a monster the floor lacks
  BattleHost host;
  for (const Case& c : cases) {
    g_Battle.state = BATTLE_NONE;
    g_Battle.lastBattle = false;
    FSOUND_StopSound(g_Battle.bgmChannel);
    g_Dungeon.requestedFloor = c.floor;
    host.spotRecord.monsterIndex = c.monsterIndex;
    host.cellX = 12;
    host.cellY = 3;
    host.spotBattlePending = true;
    g_Battle.StartSpecialBattle(&host.spotBattlePending, 0, &host.spotRecord, host.cellX, host.cellY);
    EXPECT_FALSE(host.spotBattlePending);
    EXPECT_EQ(g_Battle.state, c.state) << c.floor;
    EXPECT_EQ(g_Battle.lastBattle, c.lastBattle);
    EXPECT_EQ(static_cast<bool>(FSOUND_IsPlaying(g_Battle.bgmChannel)), c.musicAtOnce);
    if (c.state == BATTLE_NONE) continue;
    EXPECT_TRUE(g_Battle.specialBattle);
    EXPECT_EQ(g_Battle.spot, &host.spotRecord);
    EXPECT_EQ(g_Battle.spotX, 12);
    EXPECT_EQ(g_Battle.spotY, 3);
    EXPECT_EQ(g_Battle.monster.name, g_MonsterTable.specialMonsters[c.monsterIndex].name);
  }
  // Held while the party turns: the request waits.
  g_Battle.state = BATTLE_NONE;
  host.spotBattlePending = true;
  g_Battle.StartSpecialBattle(&host.spotBattlePending, 1, &host.spotRecord, 0, 0);
  EXPECT_TRUE(host.spotBattlePending);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
}

TEST(BattleFlow, AppearanceStartsTheMusicAndWaitsForConfirm) {
  BattleHost host;
  host.encounterPending = 1;
  const int first = host.NextFrame();
  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_APPEAR);
  const int channel = g_Battle.bgmChannel;
  EXPECT_TRUE(FSOUND_IsPlaying(channel));
  const std::string message = g_Battle.monster.name + "が現れた";
  auto texts = Texts(first);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, message);
  EXPECT_EQ(texts[0].x, static_cast<int>(400 - message.size() * 8));
  EXPECT_EQ(texts[0].y, 300);
  host.Frames(5);
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(g_Battle.bgmChannel, channel);  // not restarted while it plays

  // A confirm while steps still run does not start the turn; the key reader of the next
  // frame takes it back, so it takes a confirm once they are retired.
  SkillLevel step = g_SkillTable.Find(1)->levels[0];
  step.effect = step.effectA;
  step.framesTotal = 6;
  step.delayLeft = 0;
  step.target = 4;
  g_Battle.runningEffects.push_back(step);
  host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(g_Battle.confirm, 1);
  host.Frames(10);
  EXPECT_TRUE(g_Battle.runningEffects.empty());
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  host.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(g_Battle.confirm, 0);
  EXPECT_FALSE(g_Battle.word.keyString.empty());
  EXPECT_EQ(g_Battle.turnDelay, 100);
}

TEST(BattleFlow, CommandMenuCursorActiveMemberAndAnalyse) {
  BattleHost host;
  host.StartRandomFight();
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  ASSERT_EQ(g_Battle.commands.size(), 1u);
  EXPECT_EQ(g_Battle.commands[0], "攻撃する");
  EXPECT_EQ(Party().accessoryFlag, 0);
  host.Press('K');
  EXPECT_EQ(g_Battle.commandCursor, 0);  // one command: the cursor stays on it

  // Left and right move the active member round the formation.
  for (int expected : {1, 2, 0}) {
    host.Press(VK_RIGHT);
    EXPECT_EQ(g_Battle.activeMember, expected);
  }
  host.Press('J');
  EXPECT_EQ(g_Battle.activeMember, 2);

  // The analyse command appears at the next turn once a formation member wears the
  // analyse accessory.
  Party().members[1].accessory = g_ItemDb.FindAccessory(3, nullptr);
  g_Battle.BeginPlayerTurn();
  ASSERT_EQ(g_Battle.commands.size(), 2u);
  EXPECT_EQ(g_Battle.commands[1], "解析");
  EXPECT_EQ(Party().accessoryFlag, 1);
  EXPECT_EQ(g_Battle.activeMember, 2);  // kept from turn to turn
  host.Press(VK_UP);
  EXPECT_EQ(g_Battle.commandCursor, 1);
  host.Press(VK_DOWN);
  EXPECT_EQ(g_Battle.commandCursor, 0);
  host.Press(VK_DOWN);
  ASSERT_EQ(g_Battle.commandCursor, 1);

  // Analyse and back: the same turn goes on.
  const std::string word = g_Battle.word.keyString;
  const int interval = g_Battle.hitInterval[0];
  const int timer = g_Battle.memberTimer[0];
  host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_ANALYZE);
  host.Press(VK_SPACE);
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(g_Battle.word.keyString, word);
  EXPECT_EQ(g_Battle.hitInterval[0], interval);
  EXPECT_EQ(g_Battle.memberTimer[0], timer);
  EXPECT_EQ(g_Battle.commandCursor, 1);

  // Out of the formation, the analyse accessory gives nothing.
  Party().formation = {0, 2};
  g_Battle.activeMember = 0;
  g_Battle.BeginPlayerTurn();
  EXPECT_EQ(g_Battle.commands.size(), 1u);
  EXPECT_EQ(Party().accessoryFlag, 0);
}

TEST(BattleFlow, DirectionsRepeatSixTimesASecond) {
  BattleHost host;
  host.StartRandomFight();
  Party().members[0].accessory = g_ItemDb.FindAccessory(3, nullptr);
  g_Battle.BeginPlayerTurn();
  ASSERT_EQ(g_Battle.commands.size(), 2u);
  qm::harness::PressKey('K');
  std::vector<int> moves;
  int cursor = g_Battle.commandCursor;
  for (int frame = 1; frame <= 25; ++frame) {
    host.Frame();
    if (g_Battle.commandCursor != cursor) moves.push_back(frame);
    cursor = g_Battle.commandCursor;
  }
  qm::harness::ReleaseKey('K');
  EXPECT_EQ(moves, (std::vector<int>{1, 11, 21}));
}

TEST(BattleFlow, SkillKeysAndTheKeyGuide) {
  BattleHost host;
  host.StartRandomFight();
  Party().skillKeys[0] = true;
  Party().skillKeys[1] = true;
  Party().skillKeys[2] = false;
  host.Press('S');
  EXPECT_EQ(g_Battle.spellAttribute, 3);
  host.Press('D');  // not held
  EXPECT_EQ(g_Battle.spellAttribute, 3);
  qm::harness::TapKey('A');
  qm::harness::TapKey('S');
  host.Frame();
  EXPECT_EQ(g_Battle.spellAttribute, 2);  // A wins over S

  host.Press('H');
  EXPECT_TRUE(host.showHelp);
  host.Press('H');
  EXPECT_FALSE(host.showHelp);
  host.sceneRequest = 8;  // the tutorial
  host.Press('H');
  EXPECT_FALSE(host.showHelp);
  host.sceneRequest = 3;
  host.BeginAttack();
  ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
  host.Press('H');  // only in the command menu
  EXPECT_FALSE(host.showHelp);
}

TEST(BattleFlow, NothingActsOutsideItsStates) {
  BattleHost host;
  // No battle: the keys are not even read.
  qm::harness::PressKey('K');
  qm::harness::PressKey(VK_RETURN);
  host.Frames(3);
  EXPECT_EQ(g_Battle.keys['K'], 0);
  EXPECT_EQ(g_Battle.confirm, 0);
  EXPECT_EQ(g_Battle.direction, -1);
  qm::harness::ReleaseKey('K');
  qm::harness::ReleaseKey(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_TRUE(qmtest::FrameRecords(host.NextFrame() - 1).size() > 0);
  for (const auto& r : qmtest::FrameRecords(host.NextFrame() - 1)) {
    EXPECT_NE(r.kind, qm::e3d::RecordKind::kSprite);
    EXPECT_NE(r.kind, qm::e3d::RecordKind::kText);
  }
  // The enemy turn's and the typing's routines leave the menu alone.
  host.StartRandomFight();
  const int word = g_Battle.typedPos;
  EXPECT_EQ(g_Battle.UpdateTyping(), 0);
  EXPECT_EQ(g_Battle.UpdateEnemyTurn(), 0);
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(g_Battle.typedPos, word);
}

TEST(BattleFlow, HitIntervalsFromTheThreeCurves) {
  struct Case {
    int curve, level, fewest, most, previous, interval;
  };
  const Case cases[] = {
      {2, 2, 5, 10, 0, 1330},   // t = 5.263...
      {2, 1, 5, 10, 0, 1400},   // level 1: the fewest hits, 7000 / 5
      {0, 20, 5, 10, 0, 700},   // level 20: the most, whatever the curve
      {1, 20, 5, 10, 0, 700},
      {0, 10, 5, 10, 0, 1143},  // slow at first: t = 6.1218...
      {1, 10, 5, 10, 0, 812},   // fast at first: t = 8.6149...
      {2, 1, 8000, 8000, 0, 1},  // more than 7000 hits: the smallest interval
      {7, 5, 5, 10, 640, 640},  // an unknown curve keeps the last interval
      {7, 5, 5, 10, 0, 1},      // ... or the smallest one before any
      {2, 1, 0, 0, 900, -1},    // no hits at all: never on its own
  };
  for (const Case& c : cases) {
    CharacterRecord m;
    m.autoHitsCurve = c.curve;
    m.level = c.level;
    m.autoHitsMin = c.fewest;
    m.autoHitsMax = c.most;
    EXPECT_EQ(qm::HitInterval(m, c.previous), c.interval) << c.curve << " " << c.level;
  }
}

TEST(BattleFlow, SkillDrawFollowsTheWeights) {
  BattleHost host;
  host.StartRandomFight();
  SkillRecord* a = g_SkillTable.Find(111);
  SkillRecord* b = g_SkillTable.Find(112);
  SkillRecord* c = g_SkillTable.Find(113);
  struct Case {
    std::vector<SkillRecord*> skills;
    std::vector<int> weights;
    std::vector<int> expected;  // out of 400 draws, within 15%
  };
  const Case cases[] = {
      {{a, b, c}, {0, 1, 3}, {0, 100, 300}},
      {{a, b, c}, {2, -5}, {400, 0, 0}},  // one skill more than weights; a negative weight
  };
  for (const Case& k : cases) {
    g_Battle.monster.skills = k.skills;
    g_Battle.monster.skillWeights = k.weights;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 400; ++i) {
      g_Battle.BeginEnemyTurn();
      ASSERT_GE(g_Battle.chosenSkill, 0);
      ASSERT_LT(g_Battle.chosenSkill, 3);
      counts[g_Battle.chosenSkill] += 1;
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[i], k.expected[i], 60) << i;
    EXPECT_EQ(g_Battle.state, BATTLE_ENEMY_TURN);
    EXPECT_EQ(g_Battle.enemyLeadIn, 60);
  }

  // Nothing to draw: the monster does nothing, and the turn still ends.
  g_Battle.monster.skillWeights = {0, 0, 0};
  g_Battle.BeginEnemyTurn();
  EXPECT_EQ(g_Battle.chosenSkill, -1);
  int frames = 0;
  while (g_Battle.state == BATTLE_ENEMY_TURN && frames < 400) {
    host.Frame();
    ++frames;
  }
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(frames, 60 + 1 + 100 + 1);  // lead-in, launch, closing delay, hand-over
  EXPECT_EQ(host.lastEnemyTurnResult, 1000);
}

}  // namespace
