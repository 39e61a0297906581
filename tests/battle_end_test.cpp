// The end of a fight on the record backend: the monster's fall and the gold by the battle's
// time, the result, a battle spot marked won with its drops, the game over, and the last
// battle from its introduction to the request of the ending.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/sort_orders.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/audio/mixer.h"
#include "platform/easy3d/frame_record.h"
#include "platform/easy3d/record_3d.h"
#include "platform/fmod/fmod.h"
#include "platform/runtime/clock.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

using qm::audio::Group;
using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;
using qmtest::BattleHost;

PlayerData& Party() { return g_Session.party; }

// The monster is beaten and the attack has closed: the victory comes in the monster's
// drawing of the next frames.
void BeatMonster(int battleTime) {
  g_Battle.state = BATTLE_TYPING;
  g_Battle.monster.hp = 0;
  g_Battle.remaining = 0;
  g_Battle.attackEnded = 1;
  g_Battle.turnDelay = 0;
  g_Battle.battleTime = battleTime;
  // The other members' clocks have nothing left to strike with.
  for (int& timer : g_Battle.memberTimer) timer = g_Battle.remainingShown;
}

std::vector<DrawRecord> Texts(int frame) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kText && r.id == g_Battle.messageFont) out.push_back(r);
  return out;
}

std::vector<DrawRecord> Models(int frame) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kModel) out.push_back(r);
  return out;
}

TEST(BattleEnd, BeatenMonsterFallsThenTheResultPaysOnce) {
  BattleHost host;
  host.StartRandomFight();
  ASSERT_TRUE(FSOUND_IsPlaying(g_Battle.bgmChannel));
  Party().gold = 1000;
  g_Battle.monster.goldMin = g_Battle.monster.goldMax = 40;
  BeatMonster(9000);
  qm::audio::StopGroup(Group::kEffects);
  std::vector<float> tops;
  for (int frame = 0; frame < 60; ++frame) {
    const int recorded = host.NextFrame();
    host.Frame();
    ASSERT_EQ(g_Battle.state, BATTLE_TYPING) << frame;
    for (const DrawRecord& r : qmtest::FrameRecords(recorded))
      if (r.kind == RecordKind::kSprite && r.id == g_Battle.monster.sprite) tops.push_back(r.y);
  }
  // 40 pixels further down each frame, from where it stood; Crash.wav once; no gold yet.
  ASSERT_EQ(tops.size(), 60u);
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_FLOAT_EQ(tops[i] - tops[i - 1], 40.0f);
  EXPECT_EQ(qm::audio::PlayingCount(Group::kEffects), 1);
  EXPECT_EQ(Party().gold, 1000);
  EXPECT_TRUE(FSOUND_IsPlaying(g_Battle.bgmChannel));

  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_RESULT);
  EXPECT_FALSE(FSOUND_IsPlaying(g_Battle.bgmChannel));
  EXPECT_EQ(g_Battle.goldWon, 40);
  host.Frames(5);
  EXPECT_EQ(Party().gold, 1040);
}

TEST(BattleEnd, GoldGrowsForAFastFightAndStopsAtTheCap) {
  struct Case {
    int battleTime, goldMin, goldMax, partyGold;
    int won, partyAfter;
  };
  const Case cases[] = {
      {0, 100, 500, 0, 500, 500},          // no time at all: the most
      {7000, 100, 500, 0, 356, 356},       // (28000 / 35000)^2 of the difference
      {17500, 100, 500, 0, 200, 200},      // half the time: a quarter of the difference
      {34999, 100, 500, 0, 100, 100},      // next to nothing more
      {35000, 100, 500, 0, 100, 100},      // from 35 s on: the least
      {90000, 100, 500, 0, 100, 100},
      {35000, 50, 50, 99990, 50, 99999},   // cut at 99999
  };
  BattleHost host;
  for (const Case& c : cases) {
    host.StartRandomFight();
    g_Battle.monster.goldMin = c.goldMin;
    g_Battle.monster.goldMax = c.goldMax;
    Party().gold = c.partyGold;
    BeatMonster(c.battleTime);
    ASSERT_TRUE(host.RunUntil(BATTLE_RESULT, 100)) << c.battleTime;
    EXPECT_EQ(g_Battle.goldWon, c.won) << c.battleTime;
    EXPECT_EQ(Party().gold, c.partyAfter) << c.battleTime;
    host.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_NONE);
  }
}

TEST(BattleEnd, ResultShowsTheGoldAndItsConfirmEndsARandomFight) {
  BattleHost host;
  host.StartRandomFight();
  g_Battle.monster.goldMin = g_Battle.monster.goldMax = 1234;
  // The dash bonus is worked out again from the formation when the result is confirmed.
  AccessoryRecord boots;
  boots.dashBonus = 7;
  Party().members[1].accessory = &boots;
  g_DungeonScene.dashBonus = 99;
  BeatMonster(35000);
  ASSERT_TRUE(host.RunUntil(BATTLE_RESULT, 100));
  const int frame = host.NextFrame();
  host.Frame();
  const std::string line = g_Battle.monster.name + "を倒した";
  std::vector<DrawRecord> texts = Texts(frame);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, line);
  EXPECT_EQ(texts[0].x, static_cast<int>(400 - line.size() * 8));
  EXPECT_EQ(texts[0].y, 300);
  // "+1234GOLD" is 9 bytes: "+" from 400 - 72, the amount 16 to the right, "GOLD" after its 4 digits.
  const int x = 400 - 9 * 8;
  const struct {
    const char* text;
    int x, b;
  } gold[] = {{"+", x, 255}, {"1234", x + 16, 128}, {"GOLD", x + 16 + 64, 255}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i + 1].text, gold[i].text);
    EXPECT_EQ(texts[i + 1].x, gold[i].x);
    EXPECT_EQ(texts[i + 1].y, 330);
    EXPECT_EQ(texts[i + 1].b, gold[i].b);
  }
  // The tutorial hides the amount.
  host.sceneRequest = SCENE_TUTORIAL;
  g_Battle.DrawResult();
  host.sceneRequest = SCENE_DUNGEON;
  EXPECT_EQ(qm::e3d::Records().back().text, "GOLD");
  EXPECT_EQ(qm::e3d::Records()[qm::e3d::Records().size() - 2].text, "X");

  host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);  // a random fight gives no drops
  EXPECT_EQ(g_Battle.confirm, 0);
  EXPECT_EQ(g_DungeonScene.dashBonus, 7);
  Party().members[1].accessory = nullptr;
}

// A spot battle on floor 1, its spot at (4, 7) in the floor's progress.
struct SpotFight {
  BattleHost host;
  explicit SpotFight(const BattleSpotRecord& spot, bool withProgressEntry = true) {
    g_Dungeon.mapData.ClearProgress();
    if (withProgressEntry) g_Dungeon.mapData.spotProgress[ProgressIndex(1)][CellKey(4, 7)] = ProgressEntry{4, 7, true};
    host.spotRecord = spot;
    host.cellX = 4;
    host.cellY = 7;
    host.spotBattlePending = true;
    host.Frame();
    host.Press(VK_RETURN);
    BeatMonster(35000);
  }
  bool Done() const {
    const auto& progress = g_Dungeon.mapData.spotProgress[ProgressIndex(1)];
    auto it = progress.find(CellKey(4, 7));
    return it != progress.end() && it->second.done;
  }
};

TEST(BattleEnd, SpotBattleIsMarkedWonAndGivesItsDropsOnTheSecondConfirm) {
  // Items of every kind: a key, a skill key, a skill key naming no slot, one the party owns.
  ItemRecord key, skillKey, badSlot, owned;
  key.id = 901;
  key.name = "銀の鍵";
  key.category = 2;
  skillKey.id = 902;
  skillKey.name = "氷の書";
  skillKey.category = 3;
  skillKey.skillKeySlot = 2;
  badSlot.id = 903;
  badSlot.name = "謎の書";
  badSlot.category = 3;
  badSlot.skillKeySlot = 7;
  owned.id = 904;
  owned.name = "薬草";
  AccessoryRecord ring;
  ring.id = 905;
  ring.name = "守りの指輪";
  BattleSpotRecord spot;
  spot.items = {{&key, 1}, {&skillKey, 1}, {&badSlot, 1}, {&owned, 3}};
  spot.accessories = {{&ring, 5, 1}};

  SpotFight fight(spot);
  Party().items = {{&owned, 1}};
  Party().keys = {{901, &key}};  // the key is held already, its item is not
  Party().accessories = {{&ring, 1, 0}};
  Party().skillKeys[2] = false;
  ASSERT_TRUE(fight.host.RunUntil(BATTLE_RESULT, 100));
  EXPECT_TRUE(fight.Done());
  fight.host.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_DROPS);

  // Every entry is listed, accessories first: 5 lines centred round the middle.
  const int frame = fight.host.NextFrame();
  fight.host.Frame();
  const std::vector<DrawRecord> lines = Texts(frame);
  const char* names[] = {"守りの指輪", "銀の鍵", "氷の書", "謎の書", "薬草"};
  ASSERT_EQ(lines.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    const std::string text = std::string(names[k]) + "を手に入れた";
    EXPECT_EQ(lines[k].text, text);
    EXPECT_EQ(lines[k].x, static_cast<int>(400 - text.size() * 8));
    EXPECT_EQ(lines[k].y, 300 - 15 * 5 + 30 * k);
  }
  EXPECT_EQ(Party().items.size(), 1u);  // nothing is taken before the confirm

  fight.host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(g_Battle.confirm, 0);
  auto count = [](int id) {
    return std::count_if(Party().items.begin(), Party().items.end(),
                         [id](const InventoryEntry& e) { return e.record->id == id; });
  };
  EXPECT_EQ(count(901), 1);
  EXPECT_EQ(count(902), 1);
  EXPECT_EQ(count(903), 1);
  EXPECT_EQ(count(904), 1);  // owned: not added again
  EXPECT_EQ(Party().keys.size(), 1u);
  EXPECT_TRUE(Party().skillKeys[2]);
  EXPECT_EQ(Party().deepestFloor, 1);  // the slot-7 book wrote nowhere
  EXPECT_TRUE(std::is_sorted(Party().items.begin(), Party().items.end(), LessByTwoKeys));
  // The accessory is added even though one is owned, as one unworn piece.
  ASSERT_EQ(Party().accessories.size(), 2u);
  for (const AccessoryEntry& e : Party().accessories) {
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.equipped, 0);
  }
}

TEST(BattleEnd, SpotWithoutLootOrProgressEntryStillPays) {
  BattleSpotRecord bare;
  {
    SpotFight fight(bare, /*withProgressEntry=*/false);
    Party().gold = 0;
    ASSERT_TRUE(fight.host.RunUntil(BATTLE_RESULT, 100));
    EXPECT_GT(Party().gold, 0);
    EXPECT_TRUE(g_Dungeon.mapData.spotProgress[ProgressIndex(1)].empty());  // not made up
    fight.host.Press(VK_RETURN);
    EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  }
  SpotFight fight(bare);
  ASSERT_TRUE(fight.host.RunUntil(BATTLE_RESULT, 100));
  EXPECT_TRUE(fight.Done());
  fight.host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
}

TEST(BattleEnd, GameOverFadesUnderItsTextAndConfirmGoesToTheTitle) {
  for (int frameStep : {1, 2}) {
    qmtest::BattleHostOptions options;
    options.frameStep = frameStep;
    BattleHost host(options);
    host.StartRandomFight();
    g_Battle.EnterGameOver();
    EXPECT_FALSE(FSOUND_IsPlaying(g_Battle.bgmChannel));
    for (int frame = 1; frame <= 3; ++frame) {
      const int recorded = host.NextFrame();
      host.Frame();
      const int alpha = 1 + 2 * frameStep * frame;
      EXPECT_EQ(g_Battle.gameOverAlpha, alpha);
      int covers = 0;
      for (const DrawRecord& r : qmtest::FrameRecords(recorded)) {
        if (r.kind == RecordKind::kSprite && r.id == g_Battle.backSprite) {
          ++covers;
          EXPECT_EQ(r.a, alpha);
          EXPECT_EQ(r.x, 0.0f);
          EXPECT_EQ(r.y, 0.0f);
          EXPECT_GE(r.right, 800.0f);
          EXPECT_GE(r.bottom, 600.0f);
        }
      }
      EXPECT_EQ(covers, 1);
      const std::vector<DrawRecord> texts = Texts(recorded);
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, "GAME OVER");
      EXPECT_EQ(texts[0].x, 400 - 72);
      EXPECT_EQ(texts[0].y, 300);
      EXPECT_EQ(texts[0].a, alpha);
    }
    // A confirm in the first frames of the fade still goes at once, after the start sound
    // and its 200 ms.
    const unsigned before = timeGetTime();
    host.Press(VK_RETURN);
    EXPECT_EQ(host.sceneRequest, SCENE_TITLE);
    EXPECT_GE(timeGetTime() - before, 200u);
    EXPECT_EQ(g_Battle.confirm, 0);
    // The fade stops at opaque.
    g_Battle.gameOverAlpha = 254;
    g_Battle.DrawGameOverFade();
    EXPECT_EQ(g_Battle.gameOverAlpha, 255);
  }
}

TEST(BattleEnd, LastBattleFromItsIntroductionToTheEnding) {
  qmtest::BattleHostOptions options;
  options.floor = 4;
  BattleHost host(options);
  g_DungeonScene.cellX = 12;
  g_DungeonScene.cellY = 8;
  g_DungeonScene.pitch = 0.0f;
  g_DungeonScene.yaw = 90.0f;
  g_DungeonHidden = 0;
  host.spotRecord.monsterIndex = 0;
  host.spotBattlePending = true;
  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_LAST_INTRO);
  ASSERT_TRUE(g_Battle.lastBattle);
  const int music = g_Battle.bgmChannel;
  ASSERT_TRUE(FSOUND_IsPlaying(music));

  // The cover fades in over 60 counts; nothing of the column yet.
  int frame = 1;  // counts of the introduction run so far
  for (; frame < 60; ++frame) {
    const int recorded = host.NextFrame();
    host.Frame();
    EXPECT_TRUE(Models(recorded).empty()) << frame;
  }
  EXPECT_EQ(g_Battle.coverAlpha, 240);
  EXPECT_EQ(g_DungeonHidden, 0);
  // Then the dungeon hides, the flash fades out over the column, and the camera tips down.
  const int columnFrame = host.NextFrame();
  host.Frames(2);
  EXPECT_EQ(g_DungeonHidden, 1);
  EXPECT_EQ(g_DungeonScene.yaw, 0.0f);
  const std::vector<DrawRecord> column = Models(columnFrame + 1);
  ASSERT_EQ(column.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(column[i].model->pos[0], -36000.0f);
    EXPECT_EQ(column[i].model->pos[1], 1000.0f - 18000.0f * i);
    EXPECT_EQ(column[i].model->pos[2], 24000.0f);
    EXPECT_TRUE(column[i].model->translucent);
  }
  host.Frames(200);
  EXPECT_EQ(g_DungeonScene.pitch, -80.0f);
  EXPECT_EQ(g_Battle.flashAlpha, 255 - 4 * 60);

  // The monster rises to where it stands and the fight begins, with no new music.
  ASSERT_TRUE(host.RunUntil(BATTLE_APPEAR, 200));
  EXPECT_LE(g_Battle.risePosition,
            300.0f + 180.0f - static_cast<float>(g_Battle.monster.drawHeight) * g_Battle.monster.scale);
  host.Frame();
  EXPECT_EQ(g_Battle.bgmChannel, music);
  host.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);

  // The win: no fall, the ground goes at once.
  g_Dungeon.mapData.spotProgress[ProgressIndex(4)][CellKey(0, 0)] = ProgressEntry{0, 0, true};
  BeatMonster(35000);
  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_FINAL_WIN);
  EXPECT_FALSE(FSOUND_IsPlaying(music));
  EXPECT_TRUE(g_Dungeon.mapData.spotProgress[ProgressIndex(4)][CellKey(0, 0)].done);
  int fallFrames = 0;
  while (g_Battle.groundPosition > -70000.0f && fallFrames < 1000) {
    const int recorded = host.NextFrame();
    host.Frame();
    ++fallFrames;
    int grounds = 0;
    for (const DrawRecord& r : Models(recorded)) {
      if (r.model->model != g_Battle.groundModel) continue;
      ++grounds;
      EXPECT_EQ(r.model->pos[1], g_Battle.groundPosition - 7500.0f);
      EXPECT_EQ(r.model->pos[2], 24000.0f - 2500.0f);
      EXPECT_EQ(r.model->dir[1], 180.0f);
      EXPECT_FLOAT_EQ(r.model->scale[2], 0.8205128f);
    }
    EXPECT_EQ(grounds, 1);
    // The explosion waits for the ground to have gone; its first frame is the last of the fall.
    int explosions = 0;
    for (const DrawRecord& r : qmtest::FrameRecords(recorded))
      explosions += r.kind == RecordKind::kSprite && r.id == g_Battle.explosionSprite ? 1 : 0;
    EXPECT_EQ(explosions, g_Battle.groundPosition > -70000.0f ? 0 : 1);
  }
  // 5 a count faster up to 400: 80 counts to full speed, then 135 more.
  EXPECT_EQ(fallFrames, 215);
  EXPECT_EQ(g_Battle.groundSpeed, 400.0f);

  // The explosion: 120 counts of growth, the second blast, then 180 counts to the ending.
  int explosionFrames = 1;
  while (host.sceneRequest == SCENE_DUNGEON && explosionFrames < 1000) {
    EXPECT_EQ(g_Battle.bom11Played, explosionFrames >= 120) << explosionFrames;
    host.Frame();
    ++explosionFrames;
  }
  EXPECT_TRUE(g_Battle.bom02Played);
  EXPECT_TRUE(g_Battle.bom11Played);
  EXPECT_EQ(explosionFrames, 120 + 180);
  EXPECT_EQ(host.sceneRequest, SCENE_ENDING);
  EXPECT_EQ(g_Battle.explosionScale, 1.0f + 240.0f);
  EXPECT_EQ(g_Battle.explosionAlpha, 64 + 180);
}

}  // namespace
