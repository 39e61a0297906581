// The town in the real window under SDL's offscreen driver: a screenshot of every screen at
// 800 x 600, and of the main menu, the equipment list and the shop list at 1024 x 768,
// each checked where its texts and frames must stand. QM_TEST_SHOTS=DIR keeps the pictures
// for looking at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/runtime/run_options.h"
#include "tests/screenshot_image.h"
#include "tests/town_run.h"

namespace {

using namespace qmtest;

class TownShots {
  static TownRunOptions Options(int screen) {
    TownRunOptions options;
    options.screen = screen;
    options.video = qm::VideoBackend::kGl;
    return options;
  }

 public:
  explicit TownShots(int screen) : run_(Options(screen)) {
    qm::Options().screenshotDir = run_.folder() + "/shots";
  }
  TownRun& run() { return run_; }

  // Runs one frame and writes its picture under `name`.
  std::unique_ptr<Shot> Take(const std::string& name) {
    const int frame = TownRun::LastFrame() + 1;
    qm::Options().screenshotFrames.push_back(frame);
    EXPECT_TRUE(run_.Frames(1));
    char file[64];
    std::snprintf(file, sizeof file, "/shots/frame_%05d.png", frame);
    const std::string path = run_.folder() + file;
    KeepShot(path, name);
    auto shot = std::make_unique<Shot>(path);
    EXPECT_NE(shot->surface, nullptr) << name;
    return shot;
  }

 private:
  TownRun run_;
};

TEST(TownScreenshot, EveryScreenAt800x600) {
  TownShots shots(1);
  TownRun& run = shots.run();
  // The members on the way to the inn have experience for a level.
  TownRun::party().members[0].exp = 40;
  TownRun::party().members[2].exp = 45;
  TownRun::party().gold = 5000;

  auto menu = shots.Take("town_menu_800");
  EXPECT_GT(menu->Count(60, 65, 200, 90, 255, 0, 0), 30);  // the first caption in red, at y 65
  EXPECT_GT(menu->Count(60, 100, 200, 125, 255, 255, 255), 30);
  EXPECT_GT(menu->Count(620, 550, 760, 573, 255, 255, 255), 30);  // the gold line

  ASSERT_TRUE(run.Keys({kOk, kOk}));  // formation, the first member placed
  auto formation = shots.Take("town_formation_800");
  EXPECT_GT(formation->Count(300, 40, 500, 95, 255, 255, 255), 30);  // the title box and its caption
  ASSERT_TRUE(run.Keys({kBack, kDown, kOk}));
  auto status = shots.Take("town_status_800");
  EXPECT_GT(status->Count(175, 205, 260, 230, 255, 255, 255), 20);  // "名前"
  EXPECT_GT(status->Count(387, 300, 537, 320, 250, 220, 40), 200);  // a full HP gauge

  ASSERT_TRUE(run.Keys({kBack, kDown, kOk}));  // equipment, first level
  auto equipmentMembers = shots.Take("town_equipment_members_800");
  EXPECT_GT(equipmentMembers->Count(250, 190, 550, 215, 197, 252, 255), 20);  // "現在の装備"
  ASSERT_TRUE(run.Keys({kOk, kDown, kOk}));  // the first member's armour list
  auto equipment = shots.Take("town_equipment_800");
  EXPECT_GT(equipment->Count(295, 260, 500, 285, 204, 255, 68), 20);  // the worn armour in green
  EXPECT_GT(equipment->Count(165, 520, 560, 575, 255, 255, 255), 100);  // its description, two lines

  ASSERT_TRUE(run.Keys({kBack, kBack, kBack, kDown, kOk, kOk, kOk, kDown}));  // the shop's second sword
  auto shop = shots.Take("town_shop_800");
  EXPECT_GT(shop->Count(295, 288, 480, 312, 255, 64, 64), 20);  // the highlighted row in light red
  EXPECT_GT(shop->Count(110, 520, 560, 575, 255, 255, 255), 100);  // the description's two lines
  ASSERT_TRUE(run.Keys({kOk}));
  auto prompt = shots.Take("town_shop_prompt_800");
  EXPECT_GT(prompt->Count(320, 225, 480, 250, 197, 252, 255), 20);  // "購入しますか？"

  ASSERT_TRUE(run.Keys({kBack, kBack, kBack, kBack, kDown, kOk}));  // the inn
  auto inn = shots.Take("town_inn_800");
  EXPECT_GT(inn->Count(300, 240, 500, 265, 255, 255, 128), 5);  // the price in light yellow
  ASSERT_TRUE(run.Keys({kUp, kOk}));
  double previous = -1;
  std::vector<double> brightness;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(run.Frames(8));
    brightness.push_back(shots.Take("town_inn_night_" + std::to_string(i) + "_800")->MeanBrightness());
  }
  // Darker toward the middle of the night, then lighter again, in small steps.
  for (double b : brightness) {
    if (previous >= 0) {
      EXPECT_LT(std::abs(b - previous), 40) << b;
    }
    previous = b;
  }
  EXPECT_LT(*std::min_element(brightness.begin(), brightness.end()), brightness.front());
  ASSERT_TRUE(run.Frames(60));
  auto levels = shots.Take("town_inn_levels_800");
  EXPECT_GT(levels->Count(200, 270, 600, 330, 255, 255, 255), 100);  // two level-up lines

  ASSERT_TRUE(run.Keys({kOk, kDown, kOk}));  // the areas
  TownRun::party().deepestFloor = 3;
  auto areas = shots.Take("town_areas_800");
  EXPECT_GT(areas->Count(350, 255, 470, 280, 255, 0, 0), 20);  // "エリア３" in red
  ASSERT_TRUE(run.Keys({kBack, kDown, kOk, kOk}));             // a save into slot 1, then its prompt
  ASSERT_TRUE(run.Keys({kOk}));
  auto save = shots.Take("town_save_800");
  EXPECT_GT(save->Count(115, 200, 300, 225, 255, 64, 64), 20);  // the used first row in light red
  EXPECT_GT(save->Count(270, 400, 530, 425, 255, 255, 255), 20);  // "上書きしますか？"
  ASSERT_TRUE(run.Keys({kBack, kBack, kDown, kOk}));
  auto leave = shots.Take("town_title_800");
  EXPECT_GT(leave->Count(111, 240, 690, 265, 255, 255, 255), 100);  // the question
}

TEST(TownScreenshot, MenuEquipmentAndShopAt1024x768) {
  TownShots shots(2);
  TownRun& run = shots.run();
  auto menu = shots.Take("town_menu_1024");
  EXPECT_GT(menu->Count(76, 74, 230, 106, 255, 0, 0), 30);  // "隊列変更" at (76, 74)
  ASSERT_TRUE(run.Keys({kDown, kDown, kOk, kOk, kOk}));     // the first member's weapons
  auto equipment = shots.Take("town_equipment_1024");
  EXPECT_GT(equipment->Count(377, 332, 560, 364, 204, 255, 68), 20);  // the worn sword in green
  ASSERT_TRUE(run.Keys({kBack, kBack, kBack, kDown, kOk, kOk, kDown, kDown, kDown, kOk}));  // armour
  auto shop = shots.Take("town_shop_1024");
  EXPECT_GT(shop->Count(140, 690, 700, 740, 255, 255, 255), 100);  // the description
}

}  // namespace
