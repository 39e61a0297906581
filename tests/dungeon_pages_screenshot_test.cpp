// Every page of the dungeon in the real window at 800 x 600 under SDL's offscreen driver:
// the escape and stairs prompts, a door's message, the menu and each of its dialogs (the
// equipment dialog at its three levels, the item dialog with a healing and an escape item
// chosen). Each shot must show its texts where the panels hold them and its gauges filled.
// With QM_TEST_SHOTS=DIR each picture is kept there as dungeon_page_NAME.png.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/item_db.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/win32/win32.h"
#include "tests/dungeon_harness.h"
#include "tests/screenshot_image.h"

namespace {

// A rectangle of the shot that must hold at least `least` pixels passing the test (with
// `least` negative: at most -least).
struct Area {
  int x0, y0, x1, y1;
  int least;
  bool (*test)(SDL_Color);
};

bool Text(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Red(SDL_Color c) { return c.r > 200 && c.g < 110 && c.b < 110; }
bool Green(SDL_Color c) { return c.r > 170 && c.g > 220 && c.b < 120; }
bool Blue(SDL_Color c) { return c.r > 150 && c.r < 220 && c.g > 220 && c.b > 220; }
bool Gauge(SDL_Color c) { return c.r > 180 && c.g > 130 && c.b < 90; }  // the yellow of HP
bool ExpGauge(SDL_Color c) { return c.r < 130 && c.g > 140 && c.b < 150; }

struct Page {
  const char* name;
  std::function<void(qmtest::GameRun&)> reach;  // from the page before
  std::vector<Area> areas;
};

void Keys(qmtest::GameRun& game, const std::vector<int>& keys) {
  for (int key : keys) qmtest::Tap(game, key);
}

std::function<void(qmtest::GameRun&)> KeysThere(std::vector<int> keys) {
  return [keys](qmtest::GameRun& game) { Keys(game, keys); };
}

// Stands at (x, y) facing d and pushes forward.
std::function<void(qmtest::GameRun&)> PushFrom(std::vector<int> before, int x, int y, int d) {
  return [=](qmtest::GameRun& game) {
    Keys(game, before);
    qmtest::Place(x, y, d);
    qmtest::PressAndSettle(game, 'I');
  };
}

constexpr int OK = VK_RETURN, ESC = VK_ESCAPE, DOWN = VK_DOWN;

const Page kPages[] = {
    {"escape_prompt", PushFrom({}, 12, 21, 2),
     {{300, 160, 500, 195, 150, Text}, {330, 265, 470, 300, 100, Red}, {320, 295, 480, 330, 150, Text}}},
    {"down_prompt", PushFrom({ESC}, 21, 3, 0),
     {{300, 160, 500, 195, 150, Text}, {310, 250, 490, 285, 100, Red}, {320, 280, 480, 345, 200, Text}}},
    {"door_message", PushFrom({ESC}, 18, 17, 3), {{190, 265, 610, 320, 300, Text}}},
    {"menu", KeysThere({OK, 'F'}), {{60, 60, 300, 245, 1500, Text}, {615, 545, 790, 580, 200, Text}}},
    {"formation", KeysThere({OK, OK}),
     {{330, 40, 470, 90, 200, Text}, {360, 170, 420, 380, 200, Text}, {295, 320, 370, 540, 300, Text},
      {500, 100, 560, 160, 150, Text}}},
    {"status", KeysThere({ESC, DOWN, OK}),
     {{170, 200, 640, 450, 2500, Text}, {390, 300, 535, 320, 1500, Gauge}, {390, 332, 455, 348, 300, ExpGauge},
      {470, 332, 535, 348, -10, ExpGauge}}},  // half way to the next level
    {"equipment_member", KeysThere({ESC, DOWN, OK}), {{320, 190, 480, 215, 150, Blue}, {270, 225, 530, 320, 700, Text}}},
    {"equipment_category", KeysThere({OK}),
     {{110, 235, 180, 265, 100, Red}, {110, 260, 240, 330, 250, Text}, {290, 258, 560, 285, 150, Green},
      {290, 286, 560, 312, 150, Text}}},
    {"equipment_list", KeysThere({OK, DOWN}),
     {{290, 258, 560, 285, 150, Green}, {290, 286, 560, 312, 150, Red}, {370, 450, 430, 480, 100, Blue}, {160, 480, 640, 590, 600, Text}}},
    {"items", KeysThere({ESC, ESC, ESC, DOWN, OK}),
     {{160, 150, 440, 245, 500, Text}, {160, 150, 440, 190, 150, Red}, {160, 500, 640, 590, 400, Text}}},
    {"items_heal", KeysThere({OK}),
     {{500, 115, 690, 150, 150, Blue}, {585, 185, 725, 200, 600, Gauge}, {585, 270, 650, 285, 300, Gauge},
      {665, 270, 725, 285, -10, Gauge}}},  // the fighter's half
    {"items_escape", KeysThere({ESC, DOWN, OK}), {{530, 170, 700, 200, 150, Blue}, {600, 205, 680, 265, 150, Text}}},
    {"title", KeysThere({ESC, ESC, DOWN, OK}),
     {{145, 235, 660, 270, 400, Text}, {360, 290, 440, 320, 100, Text}, {360, 320, 440, 350, 100, Red}}},
};

TEST(DungeonPagesScreenshot, EveryPageShowsItsTextsOnItsPanels) {
  qmtest::DungeonStart start;
  start.video = qm::VideoBackend::kGl;
  start.sixtyFps = false;
  auto game = qmtest::StartDungeon(start);
  PlayerData& party = g_Session.party;
  party.items = {{g_ItemDb.FindItem(1), 1}, {g_ItemDb.FindItem(4), 1}, {g_ItemDb.FindItem(11), 1}};
  party.weapons.push_back({g_ItemDb.GetWeapon(2), 1});
  party.accessories = {{g_ItemDb.FindAccessory(6, nullptr), 1, 0}};
  party.members[1].hp = 45;  // half the fighter's HP
  party.members[0].exp = party.members[0].nextLevelExp / 2;
  for (const Page& page : kPages) {
    page.reach(*game);
    const std::string path = qmtest::ShootFrame(*game);
    qmtest::KeepShot(path, std::string("dungeon_page_") + page.name);
    qmtest::Shot shot(path);
    ASSERT_NE(shot.surface, nullptr) << page.name;
    EXPECT_EQ(shot.surface->w, 800);
    for (const Area& a : page.areas) {
      const int n = shot.Pixels(a.x0, a.y0, a.x1, a.y1, a.test);
      if (a.least >= 0)
        EXPECT_GE(n, a.least) << page.name << " " << a.x0 << "," << a.y0 << "-" << a.x1 << "," << a.y1;
      else
        EXPECT_LE(n, -a.least) << page.name << " " << a.x0 << "," << a.y0 << "-" << a.x1 << "," << a.y1;
    }
  }
}

}  // namespace
