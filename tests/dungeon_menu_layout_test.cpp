// Where the dungeon menu, the equipment dialog with its list and DATA panel, and a stairs
// prompt stand at 640 x 480 and 1024 x 768 (s = 0.8 and 1.28 with a 30-pixel title bar),
// read from the frame record: the pictures' corners and widths, the texts' corners and the
// colours that mark the cursor and what is worn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"

namespace {

enum Colour { ANY, WHITE, RED, GREEN, BLUE };

// A picture by the end of its file name or a text by its characters: its top-left corner,
// for pictures the drawn width and for texts the colour.
struct Place {
  const char* what;
  float x, y;
  float width = 0;  // pictures; 0: not checked
  Colour colour = ANY;
};

bool ColourIs(const qm::e3d::DrawRecord& r, Colour c) {
  switch (c) {
    case WHITE: return r.r == 255 && r.g == 255 && r.b == 255;
    case RED: return r.r == 255 && r.g == 64 && r.b == 64;
    case GREEN: return r.r == 204 && r.g == 255 && r.b == 68;
    case BLUE: return r.r == 197 && r.g == 252 && r.b == 255;
    default: return true;
  }
}

void ExpectPlaces(const std::vector<Place>& places, const std::string& label) {
  const int frame = qm::clock::FrameCount();
  for (const Place& p : places) {
    const std::string what = p.what;
    const bool picture = what.ends_with(".png") || what.ends_with(".bmp");
    bool found = false;
    for (const auto& d : picture ? qmtest::SpriteDraws(frame, what) : qmtest::TextDraws(frame, what)) {
      if (std::abs(d.x - p.x) > 0.01f || std::abs(d.y - p.y) > 0.01f) continue;
      if (p.width > 0 && std::abs(d.right - d.left - p.width) > 0.05f) continue;
      if (!ColourIs(d, p.colour)) continue;
      found = true;
    }
    EXPECT_TRUE(found) << label << ": " << what << " at " << p.x << "," << p.y;
  }
}

struct SizeCase {
  int screen;  // Config.txt's screen field
  std::vector<Place> menu, equipment, prompt;
};

const SizeCase kSizes[] = {
    {0,
     {{"MenuBack2.png", -166.4f, -3.2f, 972.8f},
      {"arrow3.png", 8, 65, 38.4f},
      {"隊列変更", 52, 65},
      {"ステータス", 52, 89},
      {"タイトルに戻る", 52, 161},
      {"戻る", 52, 185},
      {"GOLD:  200 ", 496, 440}},
     {{"title_frame.png", 245, 38, 150},
      {"装備変更", 272, 50},
      {"Chara0.bmp", 294.4f, 88, 51.2f},
      {"edge1.png", 290.4f, 84},
      {"Menu2.png", 224, 168, 240},
      {"Menu4.png", 80, 152, 120},
      {"Menu5.png", 360, 80, 240},
      {"Menu7.png", 120, 352, 400},
      {"arrow3.png", 185.6f, 230.4f, 38.4f},
      {"現在の装備", 416, 92, 0, BLUE},
      {"装備", 114, 164, 0, BLUE},
      {"武器", 92, 192, 0, RED},
      {"防具", 92, 214, 0, WHITE},
      {"装飾品", 92, 236, 0, WHITE},
      {"武器", 318, 180, 0, BLUE},
      {"銅の剣", 372, 120, 0, WHITE},
      {"銅の剣", 236, 208, 0, GREEN},
      {"鋼の大剣", 236, 230, 0, RED},
      {"DATA", 294, 364, 0, BLUE},
      {"LEVEL:3    KP:3", 132, 392}},
     {{"MenuBack.png", 200, 120, 240},
      {"Menu.png", 200, 120, 240},
      {"上り階段がある", 236, 132, 0, WHITE},
      {"階段を上る", 260, 204, 0, RED},
      {"脱出する", 272, 228, 0, WHITE},
      {"キャンセル", 260, 252, 0, WHITE}}},
    {2,
     {{"MenuBack2.png", -266.24f, -5.12f, 1556.48f},
      {"arrow3.png", 12.8f, 65, 61.44f},
      {"隊列変更", 83, 65},
      {"ステータス", 83, 103},
      {"タイトルに戻る", 83, 218},
      {"戻る", 83, 257},
      {"GOLD:  200 ", 793, 704}},
     {{"title_frame.png", 392, 42.8f, 240},
      {"装備変更", 435, 62},
      {"Chara0.bmp", 471.04f, 140.8f, 81.92f},
      {"edge1.png", 464.64f, 134.4f},
      {"Menu2.png", 358.4f, 268.8f, 384},
      {"Menu4.png", 128, 243.2f, 192},
      {"Menu5.png", 576, 128, 384},
      {"Menu7.png", 192, 563.2f, 640},
      {"arrow3.png", 296.96f, 368.64f, 61.44f},
      {"現在の装備", 665, 147, 0, BLUE},
      {"装備", 183, 262, 0, BLUE},
      {"武器", 147, 307, 0, RED},
      {"防具", 147, 343, 0, WHITE},
      {"装飾品", 147, 378, 0, WHITE},
      {"武器", 509, 288, 0, BLUE},
      {"銅の剣", 595, 192, 0, WHITE},
      {"銅の剣", 377, 332, 0, GREEN},
      {"鋼の大剣", 377, 368, 0, RED},
      {"DATA", 471, 582, 0, BLUE},
      {"LEVEL:3    KP:3", 211, 627}},
     {{"MenuBack.png", 320, 192, 384},
      {"Menu.png", 320, 192, 384},
      {"上り階段がある", 377, 211},
      {"階段を上る", 416, 326, 0, RED},
      {"脱出する", 435, 364},
      {"キャンセル", 416, 403}}},
};

TEST(DungeonMenuLayout, MenuEquipmentListAndPromptAtBothSizes) {
  for (const SizeCase& c : kSizes) {
    const std::string size = c.screen == 0 ? "640x480" : "1024x768";
    qmtest::DungeonStart start;
    start.floor = 2;
    start.screen = c.screen;
    auto game = qmtest::StartDungeon(start);
    g_Session.party.weapons.push_back({g_ItemDb.GetWeapon(2), 1});

    qmtest::Tap(*game, 'F');
    game->RunFrames(1);
    ExpectPlaces(c.menu, size + " menu");

    // The fencer's weapons, the second row under the cursor.
    for (int key : std::vector<int>{VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN, VK_RETURN, VK_DOWN}) qmtest::Tap(*game, key);
    ASSERT_EQ(g_DungeonScene.equipListOpen, 1);
    game->RunFrames(1);
    ExpectPlaces(c.equipment, size + " equipment");

    for (int i = 0; i < 4; ++i) qmtest::Tap(*game, VK_ESCAPE);
    ASSERT_EQ(g_DungeonScene.page, PAGE_NONE);
    qmtest::Place(3, 21, 2);
    qmtest::PressAndSettle(*game, 'I');
    ASSERT_EQ(g_DungeonScene.page, PAGE_UP_PROMPT);
    game->RunFrames(1);
    ExpectPlaces(c.prompt, size + " prompt");
  }
}

// The status page's gauges are cut to their share, empty when the range is empty or the
// value below it, and never longer than full.
TEST(DungeonMenuLayout, StatusGaugesShowTheirShareWithinTheirRange) {
  struct Case {
    int hp, maxHp, exp, start, next;
    float hpShare, expShare;
  };
  const Case cases[] = {
      {45, 90, 30, 20, 60, 0.5f, 0.25f},
      {10, 0, 50, 50, 50, 0, 0},  // no range at all
      {-5, 90, 10, 20, 60, 0, 0},  // below the range
      {90, 90, 80, 20, 60, 1, 1},  // past the next level, until the inn raises it
  };
  auto game = qmtest::StartDungeon({});
  for (int key : std::vector<int>{'F', VK_DOWN, VK_RETURN}) qmtest::Tap(*game, key);
  ASSERT_EQ(g_DungeonScene.subDialogOpen, 1);
  for (const Case& c : cases) {
    CharacterRecord& m = g_Session.party.members[0];
    m.hp = c.hp;
    m.maxHp = c.maxHp;
    m.exp = c.exp;
    m.levelStartExp = c.start;
    m.nextLevelExp = c.next;
    game->RunFrames(1);
    const int frame = qm::clock::FrameCount();
    // The share drawn: an empty gauge draws nothing at all.
    auto shown = [frame](const char* gauge) {
      const auto draws = qmtest::SpriteDraws(frame, gauge);
      EXPECT_LE(draws.size(), 1u);
      return draws.empty() ? 0.0f : draws[0].u1 - draws[0].u0;
    };
    EXPECT_FLOAT_EQ(shown("HPYellow.png"), c.hpShare) << c.hp << "/" << c.maxHp;
    EXPECT_FLOAT_EQ(shown("EXPGreen.png"), c.expShare) << c.exp << " in " << c.start << ".." << c.next;
    EXPECT_EQ(qmtest::SpriteDraws(frame, "HPRed.png").size(), 2u) << "both backs, full";
  }
}

}  // namespace
