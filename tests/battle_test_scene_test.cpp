// The battle-test scene in the whole game on the record backend: its menu of levels and
// monsters, and a fight played by keys from the menu to the result and back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_test_scene.h"
#include "data/monster_table.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "platform/easy3d/frame_record.h"
#include "platform/fmod/fmod.h"
#include "platform/harness/harness.h"
#include "scenes/title_scene.h"
#include "tests/battle_test_run.h"
#include "tests/test_util.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;
using qmtest::BattleTestRun;

qmtest::GameOptions At800x600() {
  qmtest::GameOptions options;
  options.config = qmtest::ConfigFields(1, 1);
  return options;
}

TEST(BattleTestScene, MenuKeepsItsLevelMonsterAndRowWithinBounds) {
  BattleTestRun run(At800x600());
  ASSERT_EQ(g_ActiveScene, SCENE_BATTLETEST);
  CBattleTestScene& scene = g_BattleTestScene;
  // The tutorial's party with every skill key, and the first level's monsters.
  EXPECT_EQ(g_Session.party.formation, (std::vector<int>{0, 1, 2}));
  for (bool key : g_Session.party.skillKeys) EXPECT_TRUE(key);
  EXPECT_EQ(g_MonsterTable.loadedFloor, 1);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);

  // The menu, white, in a fixed font round the middle of the screen.
  const int frame = BattleTestRun::NextFrame();
  run.Frames(1);
  std::vector<DrawRecord> texts;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kText && r.id == scene.font) texts.push_back(r);
  const struct {
    const char* text;
    int x, y;
  } menu[] = {{"■", 270, 250}, {"ダンジョンレベル:1", 300, 250}, {"モンスター番号:0", 300, 280},
              {"BATTLE", 300, 310}, {"EXIT", 300, 340}};
  ASSERT_EQ(texts.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(texts[i].text, menu[i].text);
    EXPECT_EQ(texts[i].x, menu[i].x);
    EXPECT_EQ(texts[i].y, menu[i].y);
    EXPECT_EQ(texts[i].fontHeight, 23);
  }

  // Row 0: the level stays within 1 to 4, and every change starts at monster 0.
  run.Press(VK_LEFT);
  EXPECT_EQ(scene.level, 1);
  for (int i = 0; i < 5; ++i) run.Press(VK_RIGHT);
  EXPECT_EQ(scene.level, 4);
  EXPECT_EQ(g_MonsterTable.loadedFloor, 4);
  run.Press('J');
  run.Press('J');
  EXPECT_EQ(scene.level, 2);
  EXPECT_EQ(g_MonsterTable.loadedFloor, 2);
  // Row 1: the monster number stays within the level's random monsters.
  run.Press(VK_UP);
  EXPECT_EQ(scene.row, 0);
  run.Press(VK_DOWN);
  const int last = static_cast<int>(g_MonsterTable.randomMonsters.size()) - 1;
  ASSERT_GT(last, 1);
  for (int i = 0; i <= last + 2; ++i) run.Press(VK_RIGHT);
  EXPECT_EQ(scene.monsterNumber, last);
  run.Press(VK_UP);
  run.Press(VK_RIGHT);
  EXPECT_EQ(scene.level, 3);
  EXPECT_EQ(scene.monsterNumber, 0);
  run.Press(VK_LEFT);
  run.Press(VK_DOWN);
  run.Press(VK_LEFT);
  EXPECT_EQ(scene.monsterNumber, 0);
  // Confirm on the first two rows does nothing; nor do left and right on the last two.
  run.Press(VK_RETURN);
  run.Press(VK_UP);
  run.Press(VK_RETURN);
  for (int i = 0; i < 5; ++i) run.Press(VK_DOWN);
  EXPECT_EQ(scene.row, 3);
  run.Press(VK_RIGHT);
  run.Press(VK_UP);
  run.Press(VK_LEFT);
  EXPECT_EQ(scene.level, 2);
  EXPECT_EQ(scene.monsterNumber, 0);
  EXPECT_EQ(scene.battleTrigger, 0);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(g_Scene, SCENE_BATTLETEST);

  // A level without random-encounter monsters has nothing to fight.
  g_MonsterTable.randomMonsters.clear();
  run.Press(VK_RETURN);
  run.Frames(2);
  EXPECT_EQ(scene.battleTrigger, 0);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
}

TEST(BattleTestScene, KeysFightTheSecondMonsterOfFloorTwoToItsDefeatAndLeaveForTheTitle) {
  BattleTestRun run(At800x600());
  CBattleTestScene& scene = g_BattleTestScene;
  run.Press(VK_RIGHT);  // level 2
  run.Press(VK_DOWN);
  run.Press(VK_RIGHT);  // monster 1
  run.Press(VK_DOWN);   // BATTLE
  const std::string name = g_MonsterTable.randomMonsters.at(1).name;
  run.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);  // the fight begins in the next frame
  run.Frames(1);
  ASSERT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(g_Battle.monster.name, name);
  EXPECT_TRUE(FSOUND_IsPlaying(g_Battle.bgmChannel));  // the battle music
  const int goldBefore = g_Session.party.gold;

  run.Press(VK_RETURN);
  int turns = 0;
  while (g_Battle.state == BATTLE_COMMAND && turns < 20) {
    ++turns;
    run.Press(VK_RETURN);
    ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
    // Each word as it is shown, one key every other frame, until the time is out.
    while (g_Battle.state == BATTLE_TYPING && g_Battle.remaining > 0) {
      run.TypeNextKey();
      run.Frames(1);
    }
    for (int i = 0; i < 3000; ++i) {
      if (g_Battle.state == BATTLE_COMMAND || g_Battle.state == BATTLE_RESULT || g_Battle.state == BATTLE_GAME_OVER) {
        break;
      }
      run.Frames(1);
    }
  }
  ASSERT_EQ(g_Battle.state, BATTLE_RESULT) << turns << " turns";
  EXPECT_FALSE(FSOUND_IsPlaying(g_Battle.bgmChannel));
  EXPECT_GT(g_Battle.goldWon, 0);
  EXPECT_EQ(g_Session.party.gold, goldBefore + g_Battle.goldWon);

  // The menu comes back as it was; EXIT leads to the title.
  run.Press(VK_RETURN);
  EXPECT_EQ(g_Battle.state, BATTLE_NONE);
  EXPECT_EQ(scene.row, CBattleTestScene::ROW_BATTLE);
  EXPECT_EQ(scene.level, 2);
  EXPECT_EQ(scene.monsterNumber, 1);
  run.Frames(1);
  run.Press(VK_DOWN);
  run.Press(VK_RETURN);
  EXPECT_EQ(g_Scene, SCENE_TITLE);
  run.Frames(1);
  EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
  EXPECT_TRUE(FSOUND_IsPlaying(g_TitleScene.musicChannel));
  bool backgroundReleased = false;
  for (const std::string& path : qmtest::ReleasedBeforeBye()) backgroundReleased |= path.find("Dungeon") != std::string::npos;
  EXPECT_TRUE(backgroundReleased);
}

// A list whose first word is 3,000,000 characters long (6 MB): the line is named once and
// passed over, and every word the fight shows is one of the others.
TEST(BattleTestScene, AWordTooLongToShowIsPassedOverAndTheOthersAreTyped) {
  qmtest::GameOptions options = At800x600();
  options.prepare = [] {
    std::filesystem::remove("Data/WordList");  // the link to the shipped folder
    qmtest::WriteCryptFile("Data\\WordList\\WordList.txt",
                           {{qmtest::Repeated("あ", 3000000) + ",いぬ"}, {"犬,いぬ"}, {"猫,ねこ"}});
  };
  testing::internal::CaptureStderr();
  BattleTestRun run(options);  // the scene's start loads the words
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string named = "QuillmarchV2: Data\\WordList\\WordList.txt: bad line 1\n";
  EXPECT_NE(err.find(named), std::string::npos) << err;
  EXPECT_EQ(err.find("WordList.txt"), err.rfind("WordList.txt")) << err;  // named once
  ASSERT_EQ(g_Battle.typing.words.size(), 2u);
  run.Press(VK_DOWN);
  run.Press(VK_DOWN);  // BATTLE
  run.Press(VK_RETURN);
  run.Frames(1);
  ASSERT_EQ(g_Battle.state, BATTLE_APPEAR);
  run.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  run.Press(VK_RETURN);
  ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
  int words = 1, typed = 0;
  while (g_Battle.state == BATTLE_TYPING && g_Battle.remaining > 0) {
    const std::string& text = g_Battle.word.displayText;
    ASSERT_TRUE(text == "犬" || text == "猫") << text.size() << " bytes";
    words += g_Battle.typedPos < typed;
    typed = g_Battle.typedPos;
    run.TypeNextKey();
    run.Frames(1);
  }
  EXPECT_GT(words, 3);
}

}  // namespace
