// The tutorial on the record backend with small scripts: each command and the rules of
// who reads the keys, the typewriter at both frame rates, questions both ways, jumps, the
// walk, a battle through its select, dying and gold blocks, the fades, the return, and
// scripts that run off their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "dungeon/dungeon.h"
#include "game/global_objects.h"
#include "platform/fmod/fmod.h"
#include "scenes/tutorial_script.h"
#include "tests/tutorial_run.h"

namespace {

using qm::e3d::DrawRecord;
using qm::e3d::RecordKind;
using qmtest::ConfirmWhenTyped;
using qmtest::RunUntil;
using qmtest::Script;
using qmtest::StartTutorial;
using qmtest::TapFrame;
using qmtest::TutorialCommand;

int Frame() { return qm::clock::FrameCount(); }

std::vector<DrawRecord> TutorialTexts(int frame) {
  std::vector<DrawRecord> out;
  for (const DrawRecord& r : qmtest::FrameRecords(frame))
    if (r.kind == RecordKind::kText && r.id == g_TutorialScene.font) out.push_back(r);
  return out;
}

// Index of the first record of the frame that draws `picture` (a file name's end), or -1.
int IndexOf(const std::vector<DrawRecord>& records, const std::string& picture) {
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].kind == RecordKind::kSprite && records[i].path.ends_with(picture)) return static_cast<int>(i);
  return -1;
}

// The picture (by the end of its path, any case of its extension) is drawn with its top
// left at (x, y) in the frame.
void ExpectSpriteAt(int frame, const std::string& picture, float x, float y) {
  bool found = false;
  for (const DrawRecord& d : qmtest::SpriteDraws(frame, picture))
    found = found || (std::abs(d.x - x) < 0.01f && std::abs(d.y - y) < 0.01f);
  EXPECT_TRUE(found) << picture << " at " << x << "," << y;
}

const std::vector<std::string> kTitleThenDungeon = {"@TITLESTART", "T", "@TITLEEND", "@DUNGEONON"};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(ScenesTutorialScript, ReaderDropsEmptyRecordsAndUpperCasesCommandsAndLabels) {
  qmtest::ScopedWorkDir dir;
  qmtest::WriteCryptFile("Data\\Tutorial\\tutorial.txt",
                         {{"@windowStart"}, {""}, {"", "lost"}, {"text", " Kept"}, {"@if", "Question?"}, {":lab_1"},
                          {"@text in a block"}, {"plain", "Second"}});
  TutorialScript script;
  script.push_back({"old"});
  ReadTutorialScript("Data\\Tutorial\\tutorial.txt", script);
  const TutorialScript expected = {{"@WINDOWSTART"}, {"text", " Kept"}, {"@IF", "Question?"},   {":LAB_1"},
                                   {"@TEXT IN A BLOCK"}, {"plain", "Second"}};
  EXPECT_EQ(script, expected);
  ReadTutorialScript("Data\\Tutorial\\missing.txt", script);
  EXPECT_TRUE(script.empty());
}

TEST(ScenesTutorial, TitleBlockTypesOutPutsThePartyOnTheStartAndWaitsForAConfirm) {
  for (bool sixty : {true, false}) {
    auto game = StartTutorial(Script({"@titlestart", "123456789", "@TitleEnd", "@RETURN"}, sixty));
    ASSERT_TRUE(game->RunFrames(1));
    const int first = Frame();
    EXPECT_EQ(g_ActiveScene, SCENE_TUTORIAL);
    EXPECT_EQ(TutorialCommand(), "@TITLEEND");
    // The floor is loaded with its music, and the party stands on its start.
    EXPECT_EQ(g_Dungeon.loadedFloor, 0);
    EXPECT_TRUE(FSOUND_IsPlaying(g_Dungeon.bgmChannel));
    EXPECT_EQ(g_DungeonScene.cellX, g_Dungeon.startX);
    EXPECT_EQ(g_DungeonScene.destY, g_Dungeon.startY);
    EXPECT_EQ(g_DungeonScene.facing, g_Dungeon.startFacing);
    EXPECT_FLOAT_EQ(g_DungeonScene.cameraPos[2], 3000.0f * g_Dungeon.startY);
    EXPECT_EQ(g_Dungeon.placeAtStart, 0);
    // The window: the back at two-thirds alpha, then the frame, 700 x 200 in the middle.
    qmtest::ExpectDrawnAt(first, {{"MenuBack3.png", 50, 200}, {"Menu12.png", 50, 200}}, "title window");
    const auto records = qmtest::FrameRecords(first);
    const DrawRecord& back = records[static_cast<size_t>(IndexOf(records, "MenuBack3.png"))];
    EXPECT_EQ(back.a, 192);
    EXPECT_FLOAT_EQ(back.right - back.left, 700.0f);
    EXPECT_FLOAT_EQ(back.bottom - back.top, 200.0f);
    EXPECT_EQ(IndexOf(records, "oneesan.PNG"), -1);
    // Ten characters with the line break: whole after 11 frames at any frame rate, centred
    // by its 10 bytes.
    for (int k = 0; k < 11; ++k) {
      const auto texts = TutorialTexts(first + k);
      ASSERT_EQ(texts.size(), 1u) << k;
      EXPECT_EQ(texts[0].visibleChars, k + 1) << k;
      EXPECT_EQ(texts[0].x, 400 - 80);
      EXPECT_EQ(texts[0].y, 285);
      if (k < 10) {
        ASSERT_TRUE(game->RunFrames(1));
      }
    }
    EXPECT_EQ(g_TutorialScene.textCount, g_TutorialScene.textLimit);
    EXPECT_EQ(g_TutorialScene.textLimit, 44);
    TapFrame(*game, VK_SPACE);
    EXPECT_EQ(TutorialCommand(), "@RETURN");
    ASSERT_TRUE(game->RunFrames(2));
    EXPECT_EQ(g_ActiveScene, SCENE_TITLE);
    const auto released = qmtest::ReleasedBeforeBye();
    for (const char* picture : {"Menu12.png", "MenuBack3.png", "oneesan.PNG", "Arrow.PNG", "background.bmp"})
      EXPECT_TRUE(std::any_of(released.begin(), released.end(), [&](const std::string& r) { return r.ends_with(picture); }))
          << picture;
  }
}

TEST(ScenesTutorial, AConfirmWhileTypingHurriesTheTextAndTheNextOneAdvances) {
  auto game = StartTutorial(Script({"@WINDOWSTART", "abcdefghijklmnopqrstuvwxyz", "12", "@WINDOWEND", "@RETURN"}));
  ASSERT_TRUE(game->RunFrames(3));
  EXPECT_EQ(g_TutorialScene.textCount, 12);
  TapFrame(*game, VK_SPACE);
  EXPECT_EQ(TutorialCommand(), "@WINDOWEND");
  EXPECT_EQ(g_TutorialScene.textStep, 8);
  EXPECT_EQ(g_TutorialScene.textCount, 20);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.textCount, 28);
  // The message window: the guide at the window's left, the text inside it.
  qmtest::ExpectDrawnAt(Frame(), {{"MenuBack3.png", 50, 200}, {"Menu12.png", 50, 200}}, "message window");
  ExpectSpriteAt(Frame(), "oneesan.PNG", 70, 252);
  const auto texts = TutorialTexts(Frame());
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].x, 175);
  EXPECT_EQ(texts[0].y, 240);
  EXPECT_EQ(texts[0].text, "abcdefghijklmnopqrstuvwxyz\n12\n");
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  EXPECT_EQ(g_TutorialScene.textStep, 4);
  EXPECT_EQ(TutorialCommand(), "@RETURN");
}

TEST(ScenesTutorial, QuestionsGoBothWaysAndTheCursorAndTheHurryCarryOver) {
  const std::vector<std::string> script = {
      "@IF,Q1",     "@WINDOWSTART", "yes1", "@WINDOWEND", "@ELSE", "@WINDOWSTART", "no1", "@WINDOWEND", "@ENDIF",
      "@IF,Q2",     "@WINDOWSTART", "yes2", "@WINDOWEND", "@ELSE", "@WINDOWSTART", "no2", "@WINDOWEND", "@ENDIF",
      "@RETURN"};
  auto game = StartTutorial(Script(script));
  ASSERT_TRUE(game->RunFrames(1));
  // The first frame opens the question; the window and the answers follow.
  EXPECT_TRUE(g_TutorialScene.choiceShown);
  ASSERT_TRUE(game->RunFrames(3));
  auto texts = TutorialTexts(Frame());
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "Q1");
  EXPECT_EQ(texts[0].x, 400 - 16);
  EXPECT_EQ(texts[0].y, 240);
  EXPECT_EQ(texts[1].text, "はい");
  EXPECT_EQ(texts[1].g, 64);  // the cursor's answer in light red
  EXPECT_EQ(texts[2].text, "いいえ");
  EXPECT_EQ(texts[2].g, 255);
  ExpectSpriteAt(Frame(), "oneesan.PNG", 70, 252);
  ExpectSpriteAt(Frame(), "Arrow.PNG", 297, 272);
  // Holding K toggles on counts 1, 11 and 21 with the cursor's sound.
  qm::harness::PressKey('K');
  std::vector<int> toggles;
  for (int count = 1; count <= 21; ++count) {
    const int before = g_TutorialScene.choiceCursor;
    ASSERT_TRUE(game->RunFrames(1));
    if (g_TutorialScene.choiceCursor != before) toggles.push_back(count);
  }
  qm::harness::ReleaseKey('K');
  EXPECT_EQ(toggles, (std::vector<int>{1, 11, 21}));
  ASSERT_EQ(g_TutorialScene.choiceCursor, 1);
  // "いいえ" skips the yes branch and its @ELSE in the frame of the confirm.
  TapFrame(*game, VK_SPACE);
  EXPECT_FALSE(g_TutorialScene.choiceShown);
  EXPECT_EQ(TutorialCommand(), "@WINDOWSTART");
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.text, "no1\n");
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  // The second question starts on the first one's answer; hurried, it leaves step 8 to the
  // next block.
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(TutorialCommand(), "@IF");
  EXPECT_EQ(g_TutorialScene.choiceCursor, 1);
  TapFrame(*game, 'I');
  EXPECT_EQ(g_TutorialScene.choiceCursor, 0);
  TapFrame(*game, VK_SPACE);
  EXPECT_EQ(g_TutorialScene.textStep, 8);
  ASSERT_TRUE(ConfirmWhenTyped(*game));  // "はい"
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.text, "yes2\n");
  EXPECT_EQ(g_TutorialScene.textStep, 8);
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  // The yes branch reaching @ELSE goes on after @ENDIF.
  EXPECT_EQ(g_TutorialScene.textStep, 4);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(TutorialCommand(), "@RETURN");
}

TEST(ScenesTutorial, GotoFindsItsLabelInAnyCaseAndAMissingLabelGoesOn) {
  auto game = StartTutorial(Script({"@goto,:later", "@WINDOWSTART", "skipped", "@WINDOWEND", ":Later",
                                        "@GOTO,:NOWHERE", "@WINDOWSTART", "shown", "@WINDOWEND", "@RETURN"}));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(TutorialCommand(), "@GOTO");
  EXPECT_EQ(g_TutorialScene.line, 5);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.text, "shown\n");
}

TEST(ScenesTutorial, AWalkEndsWithFOrEscAndThePartyStopsWithIt) {
  for (int endKey : {int{'F'}, int{VK_ESCAPE}}) {
    auto game = StartTutorial(Script(Join(kTitleThenDungeon, {"@DUNGEONMOVE", "@WINDOWSTART", "after",
                                                                  "@WINDOWEND", "@RETURN"})));
    ASSERT_TRUE(game->RunFrames(1));
    ASSERT_TRUE(ConfirmWhenTyped(*game));
    ASSERT_TRUE(game->RunFrames(1));
    EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_WALK);
    EXPECT_EQ(g_TutorialScene.dungeonHidden, 0);
    const int startY = g_DungeonScene.cellY;
    // A held I walks; H leaves the tutorial's guide alone; F during the step does nothing.
    qm::harness::PressKey('I');
    TapFrame(*game, 'H');
    TapFrame(*game, endKey);
    EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_WALK);
    EXPECT_TRUE(g_TutorialScene.showHelp);
    ASSERT_TRUE(RunUntil(*game, [&] { return g_DungeonScene.cellY == startY - 1 && g_DungeonScene.motion == MOTION_IDLE; }));
    // F while standing, the walking key still held: the walk ends and the party stays.
    TapFrame(*game, endKey);
    qm::harness::ReleaseKey('I');
    EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
    EXPECT_EQ(TutorialCommand(), "@WINDOWEND");
    ASSERT_TRUE(game->RunFrames(120));
    EXPECT_EQ(g_DungeonScene.destY, startY - 1);
    // The minimap and the tutorial's walking guide lie over the view.
    EXPECT_FALSE(qmtest::SpriteDraws(Frame(), "minimap0.bmp").empty());
    const auto help = qmtest::SpriteDraws(Frame(), "help.png");
    ASSERT_EQ(help.size(), 1u);
    EXPECT_FLOAT_EQ(help[0].v0, 200.0f / 240.0f);
  }
}

TEST(ScenesTutorial, ADoorsMessageShowsOverTheWalkAndIsClosedBeforeTheWalkEnds) {
  auto game = StartTutorial(Script(Join(kTitleThenDungeon, {"@DUNGEONMOVE", "@RETURN"})));
  ASSERT_TRUE(game->RunFrames(1));
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(game->RunFrames(1));
  ASSERT_EQ(g_TutorialScene.mode, TUTORIAL_WALK);
  // North from the start to the floor's door, pushed open.
  qm::harness::PressKey('I');
  ASSERT_TRUE(RunUntil(*game, [] { return g_DungeonScene.page == PAGE_DOOR; }, 1000));
  qm::harness::ReleaseKey('I');
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_FALSE(qmtest::TextDraws(Frame(), "扉を開けた。").empty());
  TapFrame(*game, 'F');
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_WALK);
  TapFrame(*game, VK_SPACE);
  EXPECT_EQ(g_DungeonScene.page, PAGE_NONE);
  TapFrame(*game, 'F');
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
  EXPECT_EQ(TutorialCommand(), "@RETURN");
}

TEST(ScenesTutorial, AWindowIsConfirmedByTheScriptsKeysButNotWhileTheBattleHasThem) {
  auto game = StartTutorial(Script(Join(kTitleThenDungeon, {"@BATTLE", "@WINDOWSTART", "stuck", "@WINDOWEND", "@RETURN"})));
  ASSERT_TRUE(game->RunFrames(1));
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(RunUntil(*game, [] { return g_Battle.state == BATTLE_APPEAR; }, 10));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  ASSERT_TRUE(game->RunFrames(30));
  EXPECT_EQ(TutorialCommand(), "@WINDOWEND");
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  // Space went to the battle: the monster's appearance is confirmed, the window stays.
  EXPECT_EQ(TutorialCommand(), "@WINDOWEND");
  EXPECT_EQ(g_Battle.state, BATTLE_COMMAND);
}

TEST(ScenesTutorial, ABattleRunsThroughItsSelectDyingAndGoldBlocks) {
  const std::vector<std::string> battle = {
      "@BATTLE",    "@SELECTSTART", "@WINDOWSTART", "first turn", "@WINDOWEND", "@SELECTEND",
      "@SELECTSTART", "@LASTTURN,1", "@SELECTEND", "@DYINGSTART", "@WINDOWSTART", "sure", "@WINDOWEND",
      "@DYINGEND",  "@GOLDSTART",   "@WINDOWSTART", "won", "@WINDOWEND", "@GOLDEND", "@FADEOUT", "@RETURN"};
  auto game = StartTutorial(Script(Join(kTitleThenDungeon, battle)));
  ASSERT_TRUE(game->RunFrames(1));
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_Battle.state, BATTLE_APPEAR);
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  EXPECT_FALSE(g_Battle.confirmEndsAttack);
  // The area music stops for the battle.
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_FALSE(FSOUND_IsPlaying(g_Dungeon.bgmChannel));
  TapFrame(*game, VK_SPACE);
  ASSERT_EQ(g_Battle.state, BATTLE_COMMAND);
  // The first turn's select block takes the keys while the menu waits.
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
  EXPECT_EQ(g_TutorialScene.text, "first turn\n");
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  EXPECT_TRUE(g_TutorialScene.selectDone);
  TapFrame(*game, VK_SPACE);
  ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
  // Space does not end the attack before the dying block; its time does.
  TapFrame(*game, VK_SPACE);
  EXPECT_GT(g_Battle.remaining, 0);
  ASSERT_TRUE(RunUntil(*game, [] { return g_Battle.state == BATTLE_COMMAND; }, 2000));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
  EXPECT_FALSE(g_TutorialScene.selectDone);
  // The last turn: the monster's HP drops to 1, the guide shows the last-turn strip, and
  // the select block's end follows in the same frame.
  ASSERT_TRUE(game->RunFrames(2));
  EXPECT_EQ(g_Battle.monster.hp, 1);
  EXPECT_TRUE(g_TutorialScene.lastTurn);
  EXPECT_EQ(TutorialCommand(), "@DYINGSTART");
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  const auto help = qmtest::SpriteDraws(Frame(), "help.png");
  ASSERT_FALSE(help.empty());
  EXPECT_FLOAT_EQ(help[0].v0, 80.0f / 240.0f);
  // The fighter strikes on every key: the first key assures the kill, the clock stops and
  // the dying block takes the keys.
  TapFrame(*game, 'L');
  ASSERT_EQ(g_Battle.activeMember, 1);
  TapFrame(*game, VK_SPACE);
  ASSERT_EQ(g_Battle.state, BATTLE_TYPING);
  TapFrame(*game, qmtest::KeyFor(g_Battle.word.keyString[0]));
  EXPECT_TRUE(g_Battle.killAssured);
  EXPECT_TRUE(g_Battle.timePaused);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
  const int remaining = g_Battle.remaining;
  ASSERT_TRUE(game->RunFrames(100));
  EXPECT_EQ(g_Battle.remaining, remaining);
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  EXPECT_FALSE(g_Battle.timePaused);
  EXPECT_TRUE(g_Battle.confirmEndsAttack);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_Battle.memberTimer[i], g_Battle.remainingShown);
  // Now Space ends the attack; the fall follows and the result opens the gold block.
  ASSERT_TRUE(game->RunFrames(2));
  EXPECT_LT(g_Battle.remaining, remaining);
  TapFrame(*game, VK_SPACE);
  EXPECT_EQ(g_Battle.remaining, 0);
  // The gold block opens in the frame the result does; Space then goes to the block, and
  // the result stays under it.
  ASSERT_TRUE(RunUntil(*game, [] { return g_Battle.state == BATTLE_RESULT; }, 1000));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_TEXT);
  TapFrame(*game, VK_SPACE);
  EXPECT_EQ(g_Battle.state, BATTLE_RESULT);
  EXPECT_FALSE(qmtest::TextDraws(Frame(), "X").empty());  // the gold, hidden in the tutorial
  ASSERT_TRUE(ConfirmWhenTyped(*game));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_TutorialScene.mode, TUTORIAL_BATTLE);
  EXPECT_EQ(TutorialCommand(), "@FADEOUT");
  ASSERT_TRUE(qmtest::RunUntilScene(*game, SCENE_TITLE, 100));
}

TEST(ScenesTutorial, TheCoverFadesOverTheSceneAndUnderTheWindows) {
  for (bool sixty : {true, false}) {
    const int step = sixty ? 8 : 16;
    auto game = StartTutorial(Script(
        {"@TITLESTART", "T", "@TITLEEND", "@FADEOUT", "@WINDOWSTART", "over", "@WINDOWEND", "@FADEIN", "@RETURN"},
        sixty));
    ASSERT_TRUE(game->RunFrames(1));
    // The fade starts in the frame of the confirm.
    ASSERT_TRUE(ConfirmWhenTyped(*game));
    std::vector<int> alphas;
    for (int k = 0; k < 40; ++k) {
      const auto cover = qmtest::SpriteDraws(Frame(), "Tutorial\\background.bmp");
      ASSERT_EQ(cover.size(), 1u);
      alphas.push_back(cover[0].a);
      EXPECT_FLOAT_EQ(cover[0].right - cover[0].left, 800.0f);
      EXPECT_FLOAT_EQ(cover[0].bottom - cover[0].top, 600.0f);
      if (TutorialCommand() != "@FADEOUT") break;
      ASSERT_TRUE(game->RunFrames(1));
    }
    ASSERT_EQ(alphas.size(), static_cast<size_t>((255 + step - 1) / step));
    for (size_t k = 0; k + 1 < alphas.size(); ++k) EXPECT_EQ(alphas[k], step * static_cast<int>(k + 1));
    EXPECT_EQ(alphas.back(), 255);
    // Full cover until @FADEIN, the window over it and the window frame over both.
    ASSERT_TRUE(game->RunFrames(30));
    const auto records = qmtest::FrameRecords(Frame());
    const int cover = IndexOf(records, "Tutorial\\background.bmp");
    ASSERT_GE(cover, 0);
    EXPECT_EQ(records[static_cast<size_t>(cover)].a, 255);
    EXPECT_LT(cover, IndexOf(records, "MenuBack3.png"));
    EXPECT_LT(IndexOf(records, "oneesan.PNG"), IndexOf(records, "frame3_800.png"));
    ASSERT_TRUE(ConfirmWhenTyped(*game));
    ASSERT_TRUE(RunUntil(*game, [] { return TutorialCommand() == "@RETURN"; }, 40));
    EXPECT_EQ(g_TutorialScene.fadeAlpha, 0);
  }
}

TEST(ScenesTutorial, AScriptThatRunsOffItsEndReturnsToTheTitle) {
  const std::vector<std::vector<std::string>> scripts = {
      {},                                            // an empty file
      {"@WINDOWSTART", "no end"},                    // a block without its end
      {"@IF,Q", "@WINDOWSTART", "x", "@WINDOWEND"},  // "いいえ" with no @ELSE after it
      {"@IF,Q", "@ELSE", "@WINDOWSTART", "x", "@WINDOWEND"},  // "はい" reaching an @ELSE with no @ENDIF
      {"@GOTO,:NOWHERE"},                            // a jump to nowhere on the last line
  };
  for (size_t k = 0; k <= scripts.size(); ++k) {
    // The last round has no file at all.
    qmtest::TutorialStart start = Script(k < scripts.size() ? scripts[k] : std::vector<std::string>{});
    start.noScriptFile = k == scripts.size();
    auto game = StartTutorial(start);
    const int answer = k == 2 ? 1 : 0;
    for (int i = 0; i < 200 && g_ActiveScene != SCENE_TITLE; ++i) {
      const CTutorialScene& t = g_TutorialScene;
      const std::string command = TutorialCommand();
      if (command == "@IF" && t.choiceShown && t.choiceCursor != answer) TapFrame(*game, 'K');
      else if ((command == "@IF" || command == "@WINDOWEND") && t.textCount >= t.textLimit) TapFrame(*game, VK_SPACE);
      else ASSERT_TRUE(game->RunFrames(1));
    }
    EXPECT_EQ(g_ActiveScene, SCENE_TITLE) << k;
  }
}

TEST(ScenesTutorial, LastTurnSetsTheMonstersHitPointsAndAMissingFieldReadsZero) {
  auto game = StartTutorial(Script({"@LASTTURN,  +25x", "@LASTTURN", "@RETURN"}));
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_Battle.monster.hp, 25);
  EXPECT_TRUE(g_TutorialScene.lastTurn);
  ASSERT_TRUE(game->RunFrames(1));
  EXPECT_EQ(g_Battle.monster.hp, 0);
}

}  // namespace
