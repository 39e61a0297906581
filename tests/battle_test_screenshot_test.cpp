// The battle test in the real gl window under SDL's offscreen driver, at 800 x 600 and
// 1024 x 768: its menu, the appearance, the command menu, a typed attack, the monster's blows with
// their numbers, the analyse view, the result and the game over, each written to a PNG
// (copied to $QM_TEST_SHOTS when it is set). The command menu and the result are checked by
// region.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/runtime/run_options.h"
#include "tests/battle_test_run.h"
#include "tests/screenshot_image.h"

namespace {

using qmtest::BattleTestRun;

struct SizeCase {
  int screen, width, height;
};

bool Red(SDL_Color c) { return c.r > 180 && c.g < 80 && c.b < 80; }
bool PaleYellow(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 60 && c.b < 170; }
bool Lit(SDL_Color c) { return c.r + c.g + c.b > 60; }

std::string ShotPath(const std::string& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  return dir + name;
}

TEST(BattleTestScreenshot, EveryStageOfAFightAtTwoWindowSizes) {
  for (const SizeCase& c : {SizeCase{1, 800, 600}, SizeCase{2, 1024, 768}}) {
    qmtest::GameOptions options;
    options.video = qm::VideoBackend::kGl;
    options.config = qmtest::ConfigFields(0, c.screen);
    BattleTestRun run(options);
    const std::string dir = run.game().folder() + "/shots";
    std::filesystem::create_directories(dir);
    qm::Options().screenshotDir = dir;
    std::map<std::string, int> shots;
    // The kit reads the frame list at every present: the next frame is written.
    auto shootNext = [&](const char* name) {
      qm::Options().screenshotFrames.push_back(BattleTestRun::NextFrame());
      shots[name] = BattleTestRun::NextFrame();
      run.Frames(1);
    };

    ASSERT_EQ(g_ActiveScene, SCENE_BATTLETEST);
    shootNext("menu");
    run.Press(VK_DOWN);
    run.Press(VK_DOWN);
    run.Press(VK_RETURN);  // BATTLE: level 1, monster 0
    ASSERT_TRUE(run.RunUntilState(BATTLE_APPEAR, 5));
    run.Frames(10);
    shootNext("appear");
    run.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
    run.Press(VK_DOWN);  // on "解析"
    shootNext("command");
    run.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_ANALYZE);
    shootNext("analyze");
    run.Press(VK_RETURN);
    run.Press(VK_UP);
    g_Battle.monster.hp = g_Battle.monster.maxHp = 30000;  // the fight lasts
    run.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
    for (int i = 0; i < 14; ++i) {
      run.TypeNextKey();
      run.Frames(1);
    }
    run.TypeNextKey();
    shootNext("typing");
    ASSERT_TRUE(run.RunUntilState(BATTLE_ENEMY_TURN, 600));
    for (int i = 0; i < 400 && g_Battle.state == BATTLE_ENEMY_TURN; ++i) {
      bool numbers = false;
      for (const auto& n : g_Battle.partyDamageNumbers) numbers |= !n.empty();
      if (numbers && g_Battle.runningEffects.size() > 0) break;
      run.Frames(1);
    }
    run.Frames(6);
    shootNext("enemy");

    // The next attack finishes it.
    ASSERT_TRUE(run.RunUntilState(BATTLE_COMMAND, 2000));
    g_Battle.monster.hp = 1;
    run.Press(VK_RETURN);
    run.TypeNextKey();
    ASSERT_TRUE(run.RunUntilState(BATTLE_RESULT, 1200));
    shootNext("result");
    run.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_NONE);

    // A party that cannot stand a blow.
    run.Press(VK_RETURN);
    ASSERT_TRUE(run.RunUntilState(BATTLE_APPEAR, 5));
    run.Press(VK_RETURN);
    g_Battle.monster.hp = g_Battle.monster.maxHp = 30000;
    for (CharacterRecord& m : g_Session.party.members) m.hp = 1;
    for (int turn = 0; turn < 20 && g_Battle.state == BATTLE_COMMAND; ++turn) {
      run.Press(VK_RETURN);
      for (int i = 0; i < 3000 && g_Battle.state != BATTLE_COMMAND && g_Battle.state != BATTLE_GAME_OVER; ++i) {
        run.Frames(1);
      }
    }
    ASSERT_EQ(g_Battle.state, BATTLE_GAME_OVER);
    run.Frames(60);
    shootNext("gameover");

    for (const auto& [name, frame] : shots) {
      const qmtest::Shot shot(ShotPath(dir, frame));
      ASSERT_NE(shot.surface, nullptr) << name;
      ASSERT_EQ(shot.surface->w, c.width);
      EXPECT_GT(shot.DistinctColours(), 20) << name;
      qmtest::KeepShot(ShotPath(dir, frame), "battle_" + name + "_" + std::to_string(c.width));
    }
    const float s = c.height / 600.0f;
    const int cx = c.width / 2;
    const int cy = c.height / 2;
    auto scaled = [s](float v) { return static_cast<int>(v * s); };
    const int lineH = scaled(23);
    // The command menu: "解析" in red on the second line, "攻撃する" white above it.
    const qmtest::Shot command(ShotPath(dir, shots["command"]));
    EXPECT_GT(command.Pixels(cx - scaled(40), cy, cx + scaled(40), cy + lineH, Red), 20);
    EXPECT_GT(command.WhitePixels(cx - scaled(70), cy - scaled(33), cx + scaled(70), cy - scaled(33) + lineH), 40);
    // The spell icons below the menu and the three plates at the bottom.
    EXPECT_GT(command.Pixels(cx - scaled(200), cy + scaled(30), cx + scaled(200), cy + scaled(125), Lit),
              static_cast<int>(4000 * s * s));
    for (int column = 0; column < 3; ++column) {
      const int left = c.width * column / 3;
      EXPECT_GT(command.Pixels(left + 20, c.height - scaled(135), left + c.width / 3 - 20, c.height - scaled(45), Lit),
                static_cast<int>(6000 * s * s));
    }
    // The result: the line in white at the middle, the amount in pale yellow below it.
    const qmtest::Shot result(ShotPath(dir, shots["result"]));
    EXPECT_GT(result.WhitePixels(cx - scaled(100), cy, cx + scaled(100), cy + lineH), 60);
    EXPECT_GT(result.Pixels(cx - scaled(60), cy + scaled(30), cx + scaled(60), cy + scaled(30) + lineH, PaleYellow), 15);
  }
}

}  // namespace
