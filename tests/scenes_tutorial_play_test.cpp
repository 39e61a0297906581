// The shipped tutorial played through as a player would: from the title's Tutorial entry,
// every text confirmed, the questions answered, a step of the walk, the battle fought by
// typing each shown word, and back to the title; each block must wait where the script has
// the keys.
#include <gtest/gtest.h>

#include "game/global_objects.h"
#include "scenes/title_scene.h"
#include "tests/tutorial_run.h"

namespace {

using qmtest::TutorialVisit;

// From the title's Tutorial entry through the lesson and back to the title, typing a key
// every `keyFrames` frames. The last turn's words say the monster is weakening: its gauge
// must read at most `hpAtLastTurn` percent by then, and it must live to that turn.
void PlayFromTheTitle(bool yesOnce, int frameRate, int keyFrames, int hpAtLastTurn) {
  qmtest::GameOptions options;
  options.shippedFiles = true;
  options.keepRecords = false;
  options.config = qmtest::ConfigFields(frameRate, 1);
  qmtest::GameRun game(options);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TITLE, 2000));
  // Down twice to "Tutorial", then confirm.
  qmtest::TapFrame(game, 'K');
  qmtest::TapFrame(game, 'K');
  ASSERT_EQ(g_TitleScene.cursor, 2);
  qmtest::TapFrame(game, VK_SPACE);
  ASSERT_TRUE(qmtest::RunUntilScene(game, SCENE_TUTORIAL, 100));
  EXPECT_GT(g_TutorialScene.script.size(), 100u);
  EXPECT_TRUE(g_Session.party.skillKeys[0]);
  EXPECT_FALSE(g_Session.party.skillKeys[1]);

  TutorialVisit visit;
  visit.keyFrames = keyFrames;
  ASSERT_TRUE(qmtest::PlayThrough(game, visit, yesOnce))
      << "stopped at line " << g_TutorialScene.line << ": " << qmtest::TutorialCommand();
  EXPECT_EQ(visit.wrongModes, std::vector<std::string>{});
  EXPECT_GE(visit.blocks, 40);
  EXPECT_GE(visit.questions, 4);
  EXPECT_EQ(visit.walks, yesOnce ? 3 : 1);
  EXPECT_EQ(visit.analysed, yesOnce);
  EXPECT_EQ(visit.turns, 4);  // one typed attack for each select block
  EXPECT_GE(visit.wordsTyped, 3);
  EXPECT_EQ(g_Battle.state, BATTLE_RESULT);  // the fade covered the result
  ASSERT_EQ(visit.menuHpPercent.size(), 4u);  // the menu of each turn
  EXPECT_GT(visit.menuHpPercent[3], 0);
  EXPECT_LE(visit.menuHpPercent[3], hpAtLastTurn);
}

// Ten keys a second.
TEST(ScenesTutorialPlay, EveryAnswerNoAtSixtyFramesASecond) { PlayFromTheTitle(false, 1, 6, 55); }

// Each question answered "はい" once: the walk again, its explanation again, the analyse
// view; five keys a second.
TEST(ScenesTutorialPlay, EachQuestionYesOnceAtThirtyFramesASecond) { PlayFromTheTitle(true, 0, 6, 75); }

// Twenty keys a second, faster than anyone types: the monster still lives to the last turn.
TEST(ScenesTutorialPlay, AFastTypistStillReachesTheLastTurn) { PlayFromTheTitle(false, 1, 3, 100); }

}  // namespace
