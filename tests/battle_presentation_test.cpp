// The battle's drawing on the record backend: the layout of the party panel, the command
// list with the spell icons and the typing line at two screen sizes, the analyse view's six
// rates, the members' reactions as the panel and the level texts run them, and the monster's
// shake and blink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/win32/win32.h"
#include "tests/battle_host.h"
#include "tests/spine_harness.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;
using qmtest::BattleHost;

PlayerData& Party() { return g_Session.party; }

std::vector<DrawRecord> Sprites(int frame, int sprite) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kSprite && r.id == sprite) out.push_back(r);
  return out;
}

std::vector<DrawRecord> Texts(int frame, int font) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kText && r.id == font) out.push_back(r);
  return out;
}

// Positions worked out by hand for a screen size, place 0 and place 2 of a party of three.
struct Layout {
  int width, height;
  float plateX[2], plateY, faceX[2], faceY, gaugeX[2], hpY, expY, edgeX, edgeY;
  int levelX[2], levelY;
  int commandX[2], commandY[2];
  float plateScaleX, plateScaleY;  // the text plate behind "攻撃する"
  float iconX[2], iconY[2], iconScale;  // the first and the last spell icon
  float keyX, keyStep, keyY;
  int wordX, wordY;
  float stripScaleX, stripScaleY;
};

const Layout kLayouts[] = {
    {640, 480,
     {20.651f, 447.317f}, 369.6f, {24.651f, 451.317f}, 375.2f, {92.651f, 519.317f}, 400.0f, 424.0f, 443.733f, 364.0f,
     {116, 543}, 376,
     {268, 294}, {213, 240}, 6.4f, 1.15f,
     {161.6f, 401.6f}, {257.6f, 265.6f}, 0.4f,
     272.0f, 16.0f, 296.0f, 272, 240, 6.0f, 1.5f},
    {1024, 768,
     {33.041f, 715.708f}, 591.36f, {39.441f, 722.108f}, 600.32f, {148.241f, 830.908f}, 640.0f, 678.4f, 709.973f, 582.4f,
     {186, 869}, 601,
     {430, 471}, {341, 384}, 10.24f, 1.84f,
     {258.56f, 642.56f}, {412.16f, 424.96f}, 0.64f,
     435.2f, 25.6f, 473.6f, 435, 384, 9.6f, 2.4f},
};

TEST(BattlePresentation, PanelCommandsAndTypingLineAtTwoScreenSizes) {
  AccessoryRecord monocle;
  monocle.kind = 3;  // offers "解析"
  for (const Layout& l : kLayouts) {
    qmtest::BattleHostOptions options;
    options.width = l.width;
    options.height = l.height;
    BattleHost host(options);
    Party().members[0].accessory = &monocle;
    for (bool& key : Party().skillKeys) key = true;
    host.StartRandomFight();
    ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
    ASSERT_EQ(g_Battle.commands.size(), 2u);
    g_Battle.activeMember = 2;
    const int frame = host.NextFrame();
    host.Frame();
    const float near = 0.01f;

    // The party panel.
    const std::vector<DrawRecord> plates = Sprites(frame, g_Battle.plateSprite);
    const std::vector<DrawRecord> faces[2] = {Sprites(frame, g_Battle.faceSprites[0]),
                                              Sprites(frame, g_Battle.faceSprites[2])};
    const std::vector<DrawRecord> gauges = Sprites(frame, g_Battle.hpRedSprite);  // HP, EXP per place
    ASSERT_EQ(plates.size(), 3u);
    ASSERT_EQ(gauges.size(), 6u);
    for (int k = 0; k < 2; ++k) {
      const int place = k * 2;
      EXPECT_NEAR(plates[place].x, l.plateX[k], near);
      EXPECT_NEAR(plates[place].y, l.plateY, near);
      ASSERT_EQ(faces[k].size(), 1u);
      EXPECT_NEAR(faces[k][0].x, l.faceX[k], near);
      EXPECT_NEAR(faces[k][0].y, l.faceY, near);
      EXPECT_NEAR(gauges[2 * place].x, l.gaugeX[k], near);
      EXPECT_NEAR(gauges[2 * place].y, l.hpY, near);
      EXPECT_NEAR(gauges[2 * place + 1].y, l.expY, near);
    }
    const std::vector<DrawRecord> edge = Sprites(frame, g_Battle.edgeSprite);
    ASSERT_EQ(edge.size(), 1u);  // the active place only
    EXPECT_NEAR(edge[0].x, l.edgeX, near);
    EXPECT_NEAR(edge[0].y, l.edgeY, near);
    const std::vector<DrawRecord> levels = Texts(frame, g_Battle.smallFont);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].text, ":1");
    EXPECT_EQ(levels[0].x, l.levelX[0]);
    EXPECT_EQ(levels[2].x, l.levelX[1]);
    EXPECT_EQ(levels[2].y, l.levelY);

    // The command list, its plates, and the four spell icons of the charging mage.
    const std::vector<DrawRecord> commands = Texts(frame, g_Battle.messageFont);
    ASSERT_EQ(commands.size(), 2u);
    const std::vector<DrawRecord> cells = Sprites(frame, g_Battle.letterBackSprite);
    ASSERT_EQ(cells.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(commands[i].x, l.commandX[i]);
      EXPECT_EQ(commands[i].y, l.commandY[i]);
      EXPECT_EQ(commands[i].b, i == 0 ? 0 : 255);  // the cursor's entry in red
      EXPECT_EQ(cells[i].x, static_cast<float>(l.commandX[i]));
      EXPECT_EQ(cells[i].y, static_cast<float>(l.commandY[i]));
      EXPECT_EQ(cells[i].a, 128);
    }
    EXPECT_NEAR(cells[0].scaleX, l.plateScaleX, near);
    EXPECT_NEAR(cells[0].scaleY, l.plateScaleY, near);
    const std::vector<DrawRecord> first = Sprites(frame, g_Battle.attributeSprites[0]);
    const std::vector<DrawRecord> last = Sprites(frame, g_Battle.attributeSprites[3]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_NEAR(first[0].x, l.iconX[0], near);
    EXPECT_NEAR(first[0].y, l.iconY[0], near);
    EXPECT_NEAR(last[0].x, l.iconX[1], near);
    EXPECT_NEAR(last[0].y, l.iconY[1], near);
    EXPECT_NEAR(first[0].scaleX, l.iconScale, near);
    EXPECT_EQ(first[0].a, 255);  // the chosen spell (A)
    EXPECT_EQ(last[0].a, 128);
    EXPECT_FLOAT_EQ(last[0].u0, 0.0f);
    EXPECT_FLOAT_EQ(last[0].v1, 0.4f);

    // The typing line of a known word: its keys from the left, the text above them.
    host.BeginAttack();
    ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
    g_Battle.word = TypingWord{3, "TESUTO", "テスト"};
    g_Battle.typedPos = 0;
    const int typing = host.NextFrame();
    host.Frame();
    const std::vector<DrawRecord> keys = Sprites(typing, g_Battle.alphabetSprite);
    ASSERT_EQ(keys.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_NEAR(keys[i].x, l.keyX + l.keyStep * i, near);
      EXPECT_NEAR(keys[i].y, l.keyY, near);
    }
    EXPECT_FLOAT_EQ(keys[1].u0, static_cast<float>('E' - 'A') / 27.0f);
    bool word = false;
    for (const DrawRecord& t : Texts(typing, g_Battle.wordFont)) {
      word = word || t.text == "テスト";
      EXPECT_EQ(t.x, l.wordX);
      EXPECT_EQ(t.y, l.wordY);
    }
    EXPECT_TRUE(word);
    const std::vector<DrawRecord> strips = Sprites(typing, g_Battle.letterBackSprite);
    ASSERT_GE(strips.size(), 2u);
    EXPECT_NEAR(strips[1].x, l.keyX, near);  // behind the keys still to type
    EXPECT_NEAR(strips[1].y, l.keyY, near);
    EXPECT_NEAR(strips[1].scaleX, l.stripScaleX, near);
    EXPECT_NEAR(strips[1].scaleY, l.stripScaleY, near);
    Party().members[0].accessory = nullptr;
  }
}

TEST(BattlePresentation, AnalyzeViewShowsSixRatesAsBarsAndPercentages) {
  BattleHost host;
  host.StartRandomFight();
  WeaponRecord sword;
  sword.attack = 10;
  GloveRecord gloves;
  gloves.attack = 6;
  StaffRecord staff;
  staff.magic = 8;
  AccessoryRecord charm;
  charm.kind = 0;  // the monster's attack bonus
  CharacterRecord* m = Party().members;
  m[0].attack = 9;
  m[0].weapon = &sword;
  m[1].attack = 8;
  m[1].glove = &gloves;
  m[2].magic = 10;
  m[2].staff = &staff;
  m[2].accessory = &charm;
  MonsterRecord& foe = g_Battle.monster;
  foe.maxHp = 200;
  foe.physicalDefence = 5;
  foe.magicDefence = 3;
  foe.accessoryAttackBonus = 4;
  const float rates[6] = {1.0f, 1.5f, 1.0f, 2.0f, 0.5f, 0.0f};
  for (int i = 0; i < 6; ++i) foe.attributeRates[i] = rates[i];
  Party().skillKeys[0] = Party().skillKeys[2] = Party().skillKeys[3] = true;
  Party().skillKeys[1] = false;

  struct Row {
    const char* label;
    int y;
    const char* percent;
    bool grey;
    float bar;  // its filled share; 0 when no bar is drawn
  };
  struct Case {
    std::vector<int> formation;
    int charging;
    std::vector<Row> rows;
    bool nameGrey[3];
  };
  const Case cases[] = {
      // 19 - 5, (8 + 6) x 1.5 - 5, then (10 + 8 + 4) x rate - 3 against 200 HP; 火 has no key,
      // 雷 takes less than the defence.
      {{0, 1, 2},
       1,
       {{"斬", 200, "   7%", false, 0.7f},
        {"打", 260, "   8%", false, 0.8f},
        {"無", 320, "  10%", false, 0.95f},
        {"火", 350, "   0%", true, 0.0f},
        {"氷", 380, "   4%", false, 0.4f},
        {"雷", 410, "  -1%", false, 0.0f}},
       {false, false, false}},
      // Without the fencer its row is grey (its name is not); without the charge no spell bars.
      {{1, 2},
       0,
       {{"斬", 200, "   0%", true, 0.0f},
        {"打", 260, "   8%", false, 0.8f},
        {"無", 320, "  10%", false, 0.0f},
        {"火", 350, "   0%", true, 0.0f},
        {"氷", 380, "   4%", false, 0.0f},
        {"雷", 410, "  -1%", false, 0.0f}},
       {false, false, false}},
  };
  for (const Case& c : cases) {
    Party().formation = c.formation;
    g_Battle.magicChargePending = c.charging;
    g_Battle.state = BATTLE_ANALYZE;
    const int frame = host.NextFrame();
    host.Frame();
    ASSERT_EQ(g_Battle.state, BATTLE_ANALYZE);

    // The window: 400 x 300 round the middle.
    const std::vector<DrawRecord> window = Sprites(frame, g_Battle.menuSprite);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_FLOAT_EQ(window[0].x, 200.0f);
    EXPECT_FLOAT_EQ(window[0].y, 150.0f);
    EXPECT_FLOAT_EQ(window[0].right - window[0].left, 400.0f);
    EXPECT_FLOAT_EQ(window[0].bottom - window[0].top, 300.0f);

    const std::vector<DrawRecord> texts = Texts(frame, g_Battle.messageFont);
    ASSERT_EQ(texts.size(), 3u + 2u * 6u);
    for (int member = 0; member < 3; ++member) {
      EXPECT_EQ(texts[member].text, Party().members[member].name);
      EXPECT_EQ(texts[member].x, 215);
      EXPECT_EQ(texts[member].y, 150 + 20 + 60 * member);
      EXPECT_EQ(texts[member].g, c.nameGrey[member] ? 128 : 255);
    }
    std::vector<DrawRecord> bars = Sprites(frame, g_Battle.analyzeBarSprite);
    size_t bar = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const Row& row = c.rows[i];
      const DrawRecord& label = texts[3 + 2 * i];
      const DrawRecord& percent = texts[4 + 2 * i];
      EXPECT_EQ(label.text, row.label);
      EXPECT_EQ(label.x, 215);
      EXPECT_EQ(label.y, row.y);
      EXPECT_EQ(percent.text, row.percent) << row.label;
      EXPECT_EQ(percent.x, 505);
      EXPECT_EQ(label.g, row.grey ? 128 : 255) << row.label;
      EXPECT_EQ(percent.g, row.grey ? 128 : 255) << row.label;
      if (row.bar > 0.0f) {
        ASSERT_LT(bar, bars.size()) << row.label;
        EXPECT_FLOAT_EQ(bars[bar].u1, row.bar) << row.label;
        EXPECT_FLOAT_EQ(bars[bar].x, 250.0f);
        EXPECT_FLOAT_EQ(bars[bar].y, static_cast<float>(row.y + 2));
        ++bar;
      }
    }
    EXPECT_EQ(bar, bars.size());
  }
  // A confirm goes back to the same turn.
  const std::string word = g_Battle.word.keyString;
  host.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
  EXPECT_EQ(g_Battle.word.keyString, word);
}

TEST(BattlePresentation, ReactionsRunInThePanelAndAgainInTheLevelTexts) {
  struct Case {
    int kind;
    int timerAfter;  // 180 less what the panel and the level text take in one frame
  };
  BattleHost host;
  host.StartRandomFight();
  for (const Case& c : {Case{0, 90}, Case{1, 90}, Case{2, 140}}) {
    g_Battle.memberReactKind[1] = c.kind;
    g_Battle.memberReactTimer[1] = 180;
    g_Battle.memberReactVariant[1] = 2;
    g_Battle.memberReactPower[1] = 20;
    g_Battle.hitReactX = 30.0f;
    g_Battle.hitReactY = 15.0f;
    const int frame = host.NextFrame();
    host.Frame();
    EXPECT_EQ(g_Battle.memberReactTimer[1], c.timerAfter) << c.kind;
    // The plate moves with the panel's first lowering, the level with the second.
    const DrawRecord plate = Sprites(frame, g_Battle.plateSprite)[1];
    const DrawRecord level = Texts(frame, g_Battle.smallFont)[1];
    const float restX = 800.0f / 3.0f * 1.5f - 107.52f;
    if (c.kind == 2) {
      EXPECT_FLOAT_EQ(plate.x, restX);
      // Lifted by sin(20) x 70 x 20 / 20 on the plate, sin(40) x 100 x 20 / 10 on the level.
      EXPECT_NEAR(plate.y, 462.0f - 0.34202f * 70.0f, 0.01f);
      EXPECT_EQ(level.y, static_cast<int>(470.0f - 0.642788f * 200.0f));
    } else {
      EXPECT_NE(plate.x, restX) << c.kind;
    }
  }
  // A knocked-out member's level slides with its face and plays Crash.wav no second time.
  CharacterRecord& fighter = Party().members[1];
  fighter.knockedOut = 1;
  fighter.knockOutFrames = 20;
  g_Battle.memberReactTimer[1] = 0;
  const int frame = host.NextFrame();
  host.Frame();
  EXPECT_EQ(fighter.knockOutFrames, 19);  // lowered by the panel only
  EXPECT_FLOAT_EQ(Sprites(frame, g_Battle.plateSprite)[1].y, 462.0f + 20.0f * 4.5f);
  EXPECT_EQ(Texts(frame, g_Battle.smallFont)[1].y, static_cast<int>(470.0f + 21.0f * 4.5f));
}

TEST(BattlePresentation, MonsterShakesFromABlowAndBlinksWhenTheChargeWillFinishIt) {
  BattleHost host;
  host.StartRandomFight();
  MonsterRecord& foe = g_Battle.monster;
  const float restX = 400.0f - static_cast<float>(foe.drawWidth) * foe.scale / 2.0f;
  const float restY = 300.0f + 180.0f - static_cast<float>(foe.drawHeight) * foe.scale;
  auto drawn = [&host, &foe] {
    const int frame = host.NextFrame();
    host.Frame();
    return Sprites(frame, foe.sprite).at(0);
  };
  DrawRecord still = drawn();
  EXPECT_FLOAT_EQ(still.x, restX);
  EXPECT_FLOAT_EQ(still.y, restY);
  EXPECT_EQ(still.a, 255);
  EXPECT_FLOAT_EQ(still.right - still.left, static_cast<float>(foe.drawWidth) * foe.scale);

  // A slash of variant 2 (toward -90 degrees) and 100 damage: half a swing's way at sin 30.
  g_Battle.hitReactKind = 0;
  g_Battle.hitReactTimer = 180;
  g_Battle.hitReactVariant = 2;
  g_Battle.hitReactDamage = 100;
  DrawRecord slashed = drawn();
  EXPECT_EQ(g_Battle.hitReactTimer, 150);
  EXPECT_NEAR(slashed.x, restX - 0.5f * 100.0f * 0.5f, 0.01f);
  EXPECT_NEAR(slashed.y, restY, 0.01f);
  // A blow pushes it away from where it struck, and the shake ends with its timer.
  g_Battle.hitReactKind = 1;
  g_Battle.hitReactTimer = 180;
  g_Battle.hitReactX = 20.0f;
  g_Battle.hitReactY = -10.0f;
  DrawRecord pushed = drawn();
  EXPECT_NEAR(pushed.x, restX - 20.0f * 0.707107f, 0.01f);
  EXPECT_NEAR(pushed.y, restY + 10.0f * 0.707107f, 0.01f);
  g_Battle.hitReactTimer = 40;
  DrawRecord settled = drawn();
  EXPECT_FLOAT_EQ(settled.x, restX);
  EXPECT_LE(g_Battle.hitReactTimer, 0);

  // The pending charge would finish it: it blinks, 191 + 63 cos of a phase 6 degrees a frame.
  g_Battle.blinkPhase = 0;
  g_Battle.chargePreview = foe.hp;
  EXPECT_EQ(drawn().a, 253);  // cos 6
  g_Battle.blinkPhase = 174;
  EXPECT_EQ(drawn().a, 128);  // cos 180
  // Not in the monster's own turn.
  g_Battle.state = BATTLE_ENEMY_TURN;
  g_Battle.enemyLeadIn = 1000;
  EXPECT_EQ(drawn().a, 255);
}

}  // namespace
