// Where the main menu, the save table and the status screen stand at 640 x 480 and
// 1024 x 768 (s = 0.8 and 1.28, a 30-pixel title bar), and the main menu in full screen,
// read from the frame record.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_config.h"
#include "data/save_game.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

// A text by its characters, or a sprite by the end of its picture's path and the number of
// its draw in the frame; its top-left corner, and for sprites the drawn width.
struct Place {
  const char* what;
  int nth;
  float x, y;
  float width = 0;  // sprites; 0: not checked
};

void ExpectPlaces(const std::vector<Place>& places, const char* screen, int size) {
  const int frame = TownRun::LastFrame();
  const auto texts = TextsOf(frame);
  for (const Place& p : places) {
    const std::string what = p.what;
    const bool sprite = what.size() > 4 && (what.ends_with(".png") || what.ends_with(".bmp"));
    if (sprite) {
      const auto draws = SpriteDraws(frame, what);
      ASSERT_GT(draws.size(), static_cast<std::size_t>(p.nth)) << screen << size << " " << what;
      const auto& d = draws[static_cast<std::size_t>(p.nth)];
      EXPECT_NEAR(d.x, p.x, 0.01) << screen << size << " " << what << " " << p.nth;
      EXPECT_NEAR(d.y, p.y, 0.01) << screen << size << " " << what << " " << p.nth;
      if (p.width > 0) {
        EXPECT_NEAR(d.right - d.left, p.width, 0.05) << screen << size << " " << what;
      }
      continue;
    }
    int seen = 0;
    bool found = false;
    for (const auto& t : texts) {
      if (t.text != what || seen++ != p.nth) continue;
      found = true;
      EXPECT_EQ(t.x, p.x) << screen << size << " " << what;
      EXPECT_EQ(t.y, p.y) << screen << size << " " << what;
    }
    EXPECT_TRUE(found) << screen << size << " " << what;
  }
}

struct SizeCase {
  int screen;  // Config.txt's screen field
  int height;
  std::vector<Place> menu, save, status;
};

const SizeCase kSizes[] = {
    {0,
     480,
     {{"Arrow.png", 0, 8, 58, 38.4f},
      {"隊列変更", 0, 48, 58},
      {"ステータス", 0, 48, 86},
      {"タイトルに戻る", 0, 48, 254},
      {"GOLD:  200 ", 0, 496, 440}},
     {{"title_frame.png", 0, 245, 38, 150},
      {"SaveFrame.png", 0, 40, 104, 560},
      {"Arrow.png", 0, 52, 189.6f, 38.4f},  // on the second slot
      {"SAVE", 0, 296, 50},
      {"DATA No.", 0, 92, 120},
      {"日付", 0, 248, 120},
      {"時刻", 0, 396, 120},
      {"レベル", 0, 496, 120},
      {"DATA1", 0, 92, 160},
      {"DATA2", 0, 92, 188},
      {" 1", 0, 520, 188},
      {"DATA5", 0, 92, 272}},
     {{"Chara1.bmp", 0, 294.4f, 88, 51.2f},
      {"Menu6.png", 0, 120, 148, 400},
      {"HPRed.png", 0, 309.6f, 238.4f, 120},
      {"HPYellow.png", 0, 309.6f, 238.4f, 60},  // half its HP
      {"EXPGreen.png", 0, 309.6f, 262.4f, 30},  // a quarter of the way to level 2
      {"名前", 0, 140, 164},
      {"：ゴウ", 0, 284, 164},
      {"ポジション", 0, 140, 212},
      {"：中央", 0, 284, 212},
      {"装飾品", 0, 140, 332},
      {"GOLD:  200 ", 0, 496, 440}}},
    {2,
     768,
     {{"Arrow.png", 0, 12.8f, 74.8f, 61.44f},
      {"隊列変更", 0, 76, 74},
      {"ステータス", 0, 76, 118},
      {"タイトルに戻る", 0, 76, 382},
      {"GOLD:  200 ", 0, 793, 704}},
     {{"title_frame.png", 0, 392, 42.8f, 240},
      {"SaveFrame.png", 0, 64, 166.4f, 896},
      {"Arrow.png", 0, 83.2f, 303.36f, 61.44f},
      {"SAVE", 0, 473, 62},
      {"DATA No.", 0, 147, 192},
      {"日付", 0, 396, 192},
      {"時刻", 0, 633, 192},
      {"レベル", 0, 793, 192},
      {"DATA1", 0, 147, 256},
      {"DATA2", 0, 147, 300},
      {" 1", 0, 832, 300},
      {"DATA5", 0, 147, 435}},
     {{"Chara1.bmp", 0, 471.04f, 140.8f, 81.92f},
      {"Menu6.png", 0, 192, 236.8f, 640},
      {"HPRed.png", 0, 495.36f, 381.44f, 192},
      {"HPYellow.png", 0, 495.36f, 381.44f, 96},
      {"EXPGreen.png", 0, 495.36f, 419.84f, 48},
      {"名前", 0, 224, 262},
      {"：ゴウ", 0, 454, 262},
      {"ポジション", 0, 224, 339},
      {"：中央", 0, 454, 339},
      {"装飾品", 0, 224, 531},
      {"GOLD:  200 ", 0, 793, 704}}},
};

TEST(TownLayout, MenuSaveTableAndStatusAtTwoSizes) {
  for (const SizeCase& c : kSizes) {
    TownRunOptions options;
    options.screen = c.screen;
    TownRun run(options);
    ExpectPlaces(c.menu, "menu", c.height);

    ASSERT_TRUE(SaveGame(g_Session, 1));
    TownRun::town().mainCursor = TOWN_SAVE;
    ASSERT_TRUE(run.Keys({kOk, kDown}));
    ExpectPlaces(c.save, "save", c.height);

    TownRun::party().members[1].hp = 45;  // of 90
    TownRun::party().members[1].exp = 10;  // of 40
    ASSERT_TRUE(run.Keys({kBack, kUp, kUp, kUp, kUp, kUp, kOk, kRight}));
    ASSERT_EQ(TownRun::town().mainCursor, TOWN_STATUS);
    ExpectPlaces(c.status, "status", c.height);
  }
}

TEST(TownLayout, FullScreenMenuHasNoTitleBarAbove) {
  TownRunOptions options;
  options.screen = 3;
  TownRun run(options);
  ASSERT_EQ(g_Config.fullScreen, 1);
  const float s = static_cast<float>(g_Config.height) / 600.0f;
  const auto texts = LastTexts();
  const auto first = FindText(texts, "隊列変更");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->y, static_cast<int>(35 * s));
  const auto arrow = SpriteDraws(TownRun::LastFrame(), "Arrow.png");
  ASSERT_EQ(arrow.size(), 1u);
  EXPECT_NEAR(arrow[0].y, 35 * s, 0.01);
  // Only the window has a frame.
  EXPECT_TRUE(SpriteDraws(TownRun::LastFrame(), "frame3_800.png").empty());
}

}  // namespace
