// The shipped tutorial in the real window under SDL's offscreen driver at 800 x 600 and 30
// frames a second: the title block, a message window, a question, the walk, the fight with
// a select block and the fade, each shot while the lesson is played through and looked at
// for what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "game/global_objects.h"
#include "tests/screenshot_image.h"
#include "tests/tutorial_run.h"

namespace {

using qmtest::Shot;

bool Light(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Dark(SDL_Color c) { return c.r < 40 && c.g < 40 && c.b < 40; }

// The moment each picture is taken, the first frame in which it holds.
struct Moment {
  const char* name;
  std::function<bool()> now;
};

bool Typed() { return g_TutorialScene.textCount >= g_TutorialScene.textLimit; }

TEST(ScenesTutorialScreenshot, ShippedLessonInTheWindow) {
  qmtest::TutorialStart start;
  start.shippedScript = true;
  start.video = qm::VideoBackend::kGl;
  start.sixtyFps = false;
  auto game = qmtest::StartTutorial(start);
  qmtest::TutorialVisit visit;
  const Moment moments[] = {
      {"title", [] { return qmtest::TutorialCommand() == "@TITLEEND" && Typed(); }},
      {"window", [] { return qmtest::TutorialCommand() == "@WINDOWEND" && g_TutorialScene.dungeonHidden && Typed(); }},
      {"question", [] { return qmtest::TutorialCommand() == "@IF" && g_TutorialScene.choiceShown && Typed(); }},
      {"walk", [&] { return g_TutorialScene.mode == TUTORIAL_WALK && visit.stepTaken; }},
      {"select", [] {
         return g_Battle.state == BATTLE_COMMAND && g_TutorialScene.mode == TUTORIAL_TEXT &&
                qmtest::TutorialCommand() == "@WINDOWEND" && Typed();
       }},
      {"fade", [] { return qmtest::TutorialCommand() == "@FADEOUT" && g_TutorialScene.fadeAlpha >= 128; }},
  };
  std::map<std::string, std::string> shots;
  for (int i = 0; i < 60000 && g_ActiveScene != SCENE_TITLE && shots.size() < std::size(moments); ++i) {
    for (const Moment& m : moments) {
      if (shots.count(m.name) || !m.now()) continue;
      shots[m.name] = qmtest::ShootFrame(*game);
      qmtest::KeepShot(shots[m.name], std::string("tutorial_") + m.name);
    }
    qmtest::PlayStep(*game, visit, false);
  }
  ASSERT_EQ(shots.size(), std::size(moments));

  {  // The title window in the middle, its white caption, the black back around it.
    Shot shot(shots["title"]);
    ASSERT_NE(shot.surface, nullptr);
    EXPECT_GT(shot.Pixels(300, 280, 500, 310, Light), 100);
    EXPECT_GT(shot.Pixels(60, 40, 740, 180, Dark), 60000);
  }
  {  // The guide at the window's left and lines of text beside her.
    Shot shot(shots["window"]);
    EXPECT_GT(shot.DistinctColours(), 40);
    EXPECT_GT(shot.Pixels(180, 240, 700, 330, Light), 400);
    EXPECT_LT(shot.Pixels(72, 254, 164, 346, Dark), 92 * 92 / 2);
  }
  {  // The question with its two answers, one of them in light red.
    Shot shot(shots["question"]);
    EXPECT_GT(shot.Pixels(340, 240, 460, 330, Light), 100);
    EXPECT_GT(shot.Pixels(340, 265, 460, 330, [](SDL_Color c) { return c.r > 200 && c.g < 120 && c.b < 120; }), 30);
  }
  {  // The dungeon in 3D with the minimap at the top right and the guide strip at the bottom.
    Shot shot(shots["walk"]);
    EXPECT_GT(shot.DistinctColours(), 100);
    EXPECT_GT(shot.Pixels(0, 400, 800, 560, [](SDL_Color c) { return !Dark(c); }), 800 * 160 / 2);
    // The minimap's floor plan is a bluish grey, unlike the brown stone of the view.
    EXPECT_GT(shot.Pixels(590, 60, 760, 220, [](SDL_Color c) { return c.r > 90 && c.b > c.r; }), 5000);
    EXPECT_GT(shot.Pixels(15, 570, 650, 590, Light), 200);
  }
  {  // The message window over the battle: the monster, the party panel, the text.
    Shot shot(shots["select"]);
    EXPECT_GT(shot.DistinctColours(), 100);
    EXPECT_GT(shot.Pixels(180, 240, 700, 330, Light), 300);
    EXPECT_GT(shot.Pixels(0, 470, 800, 600, [](SDL_Color c) { return !Dark(c); }), 10000);
  }
  {  // Half way to black over the result.
    Shot shot(shots["fade"]);
    int sum = 0;
    for (int y = 0; y < 600; y += 10)
      for (int x = 0; x < 800; x += 10) {
        const SDL_Color c = shot.At(x, y);
        sum += c.r + c.g + c.b;
      }
    EXPECT_LT(sum / (80 * 60), 3 * 80);
  }
}

}  // namespace
