// A fight in the real gl window under SDL's offscreen driver: the typing line with flying
// letters and the gauges, then the monster's turn with its pictures, numbers and banner.
#include <unistd.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/global_objects.h"
#include "platform/runtime/run_options.h"
#include "tests/battle_host.h"

namespace {

// Pixels of the picture that are not black inside the rectangle; -1 when it cannot be read.
int LitPixels(const std::string& png, int x0, int y0, int x1, int y1) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  int lit = 0;
  for (int y = y0; y < y1; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = x0; x < x1; ++x) lit += row[4 * x] + row[4 * x + 1] + row[4 * x + 2] > 60 ? 1 : 0;
  }
  SDL_FreeSurface(rgba);
  return lit;
}

std::string ShotPath(const std::string& dir, int frame) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", frame);
  return dir + name;
}

TEST(BattleScreenshot, TypingLineAndEnemyTurnArePlacedOnScreen) {
  const std::string dir = (std::filesystem::temp_directory_path() / ("qm_battle_shots-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  qmtest::BattleHostOptions options;
  options.video = qm::VideoBackend::kGl;
  options.screenshotDir = dir;
  qmtest::BattleHost host(options);
  // The kit reads the frame list at every present: the next frame is written.
  auto shootNext = [&host] {
    qm::Options().screenshotFrames.push_back(host.NextFrame());
    return host.NextFrame();
  };
  host.StartRandomFight();
  g_Battle.monster.hp = g_Battle.monster.maxHp = 5000;
  host.BeginAttack();
  for (int i = 0; i < 40; ++i) host.TypeNextKey();
  const int typingFrame = shootNext();
  host.TypeNextKey();
  ASSERT_TRUE(host.RunUntil(BATTLE_ENEMY_TURN, 600));
  while (g_Battle.state == BATTLE_ENEMY_TURN && g_Battle.skillLaunched == 0) host.Frame();
  host.Frames(4);  // the first blow has landed; its picture still shows
  const int enemyFrame = shootNext();
  host.Frame();
  ASSERT_EQ(g_Battle.state, BATTLE_ENEMY_TURN);

  const std::string typing = ShotPath(dir, typingFrame);
  // The key line at the middle of the screen, 70 pixels below the word.
  EXPECT_GT(LitPixels(typing, 200, 370, 600, 400), 200);
  // The word's strip and text at the centre.
  EXPECT_GT(LitPixels(typing, 250, 300, 550, 330), 200);
  // The party's three plates at the bottom.
  for (int column = 0; column < 3; ++column)
    EXPECT_GT(LitPixels(typing, column * 266 + 40, 500, column * 266 + 220, 590), 500);

  // The turn banner in the middle.
  EXPECT_GT(LitPixels(ShotPath(dir, enemyFrame), 250, 260, 550, 290), 100);
  if (const char* keep = std::getenv("QM_KEEP_SHOTS")) {
    std::filesystem::copy_file(ShotPath(dir, typingFrame), std::string(keep) + "/battle_typing.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(ShotPath(dir, enemyFrame), std::string(keep) + "/battle_enemy.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
