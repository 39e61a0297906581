// The battle test in the real gl window under SDL's offscreen driver, at 800 x 600 and
// 1024 x 768: the appearance, the command menu, a typed attack, the monster's blows with
// their numbers, the analyse view, the result and the game over, each written to a PNG
// (kept in $QM_KEEP_SHOTS when it is set). The command menu and the result are checked by
// region.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "dungeon/dungeon_scene.h"
#include "platform/harness/run_options.h"
#include "tests/battle_test_run.h"
#include "tests/shot_pixels.h"

namespace {

using qmtest::BattleTestRun;

struct SizeCase {
  int screen, width, height;
};

bool Red(int r, int g, int b) { return r > 180 && g < 80 && b < 80; }
bool PaleYellow(int r, int g, int b) { return r > 200 && g > 200 && b > 60 && b < 170; }
bool White(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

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
    for (CharacterRecord& m : g_DungeonScene.party.members) m.hp = 1;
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
      ASSERT_GT(qmtest::LitPixels(qmtest::ShotPath(dir, frame), 0, 0, c.width, c.height), 0) << name;
    }
    const float s = c.height / 600.0f;
    const int cx = c.width / 2;
    const int cy = c.height / 2;
    // The command menu: "解析" in red on the second line, "攻撃する" white above it.
    const std::string command = qmtest::ShotPath(dir, shots["command"]);
    const int lineH = static_cast<int>(23 * s);
    EXPECT_GT(qmtest::CountPixels(command, cx - static_cast<int>(40 * s), cy, cx + static_cast<int>(40 * s),
                                  cy + lineH, Red),
              20);
    EXPECT_GT(qmtest::CountPixels(command, cx - static_cast<int>(70 * s), cy - static_cast<int>(33 * s),
                                  cx + static_cast<int>(70 * s), cy - static_cast<int>(33 * s) + lineH, White),
              40);
    // The spell icons below the menu and the three plates at the bottom.
    EXPECT_GT(qmtest::LitPixels(command, cx - static_cast<int>(200 * s), cy + static_cast<int>(30 * s),
                                cx + static_cast<int>(200 * s), cy + static_cast<int>(125 * s)),
              static_cast<int>(4000 * s * s));
    for (int column = 0; column < 3; ++column) {
      const int left = c.width * column / 3;
      EXPECT_GT(qmtest::LitPixels(command, left + 20, c.height - static_cast<int>(135 * s), left + c.width / 3 - 20,
                                  c.height - static_cast<int>(45 * s)),
                static_cast<int>(6000 * s * s));
    }
    // The result: the line in white at the middle, the amount in pale yellow below it.
    const std::string result = qmtest::ShotPath(dir, shots["result"]);
    EXPECT_GT(qmtest::CountPixels(result, cx - static_cast<int>(100 * s), cy, cx + static_cast<int>(100 * s),
                                  cy + lineH, White),
              60);
    EXPECT_GT(qmtest::CountPixels(result, cx - static_cast<int>(60 * s), cy + static_cast<int>(30 * s),
                                  cx + static_cast<int>(60 * s), cy + static_cast<int>(30 * s) + lineH, PaleYellow),
              15);

    if (const char* keep = std::getenv("QM_KEEP_SHOTS")) {
      for (const auto& [name, frame] : shots) {
        std::filesystem::copy_file(qmtest::ShotPath(dir, frame),
                                   std::string(keep) + "/battle_" + name + "_" + std::to_string(c.width) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }
}

}  // namespace
