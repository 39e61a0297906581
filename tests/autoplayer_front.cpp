// The autoplayer on the front screens: the title (what the mission asks for, Load Game
// after a wipe-out), the new party with a member renamed on the kana grid (a slip now and
// then, put right with BackSpace), the load screen, the ending's pages, and the battle
// test's menu of four levels.
#include <string>

#include "battle/battle.h"
#include "battle/battle_test_scene.h"
#include "core/scene_id.h"
#include "data/monster_table.h"
#include "game/global_objects.h"
#include "platform/runtime/clock.h"
#include "scenes/ending_scene.h"
#include "scenes/load_scene.h"
#include "scenes/name_grid.h"
#include "scenes/new_game_scene.h"
#include "scenes/title_scene.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

namespace {

// Up or down toward `target` on a wrapping list of `count` entries, the shorter way.
int Toward(int cursor, int target, int count, int up, int down) {
  const int downSteps = (target - cursor + count) % count;
  return downSteps <= count - downSteps ? down : up;
}

// Where a character stands on the kana grid (rows 0 to 7 hold the kana).
bool FindOnGrid(const std::string& character, int* row, int* column) {
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < qm::kNameGridColumns; ++c)
      if (qm::NameGridCharacter(r, c) == character) {
        *row = r;
        *column = c;
        return true;
      }
  return false;
}

// A name of two to four kana, mixing the grid's hiragana and katakana rows.
void ChooseName(AutoplayerState& s) {
  s.renamedMember = Draw(s, 0, 2);
  const int length = Draw(s, 2, 4);
  for (int i = 0; i < length; ++i) s.typedName += qm::NameGridCharacter(Draw(s, 0, 7), Draw(s, 0, 14));
}

// The grid cursor toward (row, column): across first on a kana row, then up or down
// within rows 0 to 7, or straight down the column for the buttons of row 8.
Action GridToward(const CNewGameScene& n, int row, int column) {
  if (n.gridRow == row && n.gridColumn == column) return Press(VK_RETURN);
  if (n.gridRow == 8) return Press(VK_UP);  // back onto the kana first
  if (n.gridColumn != column) return Press(Toward(n.gridColumn, column, qm::kNameGridColumns, VK_LEFT, VK_RIGHT));
  if (row == 8) return Press(n.gridRow == 0 ? VK_UP : VK_DOWN);
  return Press(row < n.gridRow ? VK_UP : VK_DOWN);
}

Action NameEntry(AutoplayerState& s) {
  const CNewGameScene& n = g_NewGameScene;
  const std::string& typed = n.editName;
  const bool onTheWay = typed.size() <= s.typedName.size() && s.typedName.compare(0, typed.size(), typed) == 0;
  if (!onTheWay) return Press(VK_BACK);
  if (typed == s.typedName) return GridToward(n, 8, qm::kNameGridDoneColumn);
  int row = 0, column = 0;
  FindOnGrid(s.typedName.substr(typed.size(), 2), &row, &column);
  // Now and then the player lands one off and has to delete the slip.
  if (n.gridRow == row && n.gridColumn == column + 1 && Draw(s, 1, 100) <= 15) return Press(VK_RETURN);
  return GridToward(n, row, column);
}

}  // namespace

Action DecideTitle(AutoplayerState& s) {
  const CTitleScene& t = g_TitleScene;
  int target = 0;
  switch (s.options.mission) {
    case Mission::kTutorial:
      if (s.missionBegun) return kNoKey;
      target = 2;
      break;
    case Mission::kBattleTest:
      // No menu offers the battle test: the tester asks for scene 9.
      if (s.battleTestFought) {
        s.battleTestFought = false;
        s.battleTestLevel += 1;
      }
      if (s.battleTestLevel <= 4 && g_Scene == SCENE_TITLE) {
        s.missionBegun = true;
        g_Scene = SCENE_BATTLETEST;
      }
      return kNoKey;
    case Mission::kNewGame:
      if (s.figures.endingSeen) return kNoKey;
      target = s.missionBegun && s.savedSlot >= 0 ? 1 : 0;
      break;
    case Mission::kLoadSave:
      if (s.figures.endingSeen) return kNoKey;
      target = 1;
      break;
  }
  if (t.cursor != target) return Press(Toward(t.cursor, target, 4, VK_UP, VK_DOWN));
  s.missionBegun = true;
  return Press(VK_RETURN);
}

Action DecideNewGame(AutoplayerState& s) {
  const CNewGameScene& n = g_NewGameScene;
  if (s.typedName.empty()) ChooseName(s);
  if (n.entryOpen) return NameEntry(s);
  s.nameDone = s.nameDone || Party().members[s.renamedMember].name == s.typedName;
  const int target = s.nameDone ? CNewGameScene::kStartButton : s.renamedMember;
  if (n.pageCursor != target) return Press(Toward(n.pageCursor, target, 5, VK_LEFT, VK_RIGHT));
  return Press(VK_RETURN);
}

Action DecideLoad(AutoplayerState& s) {
  const CLoadScene& l = g_LoadScene;
  const int slot = s.savedSlot >= 0 ? s.savedSlot : s.options.loadSlot;
  if (l.promptOpen) return Press(l.promptCursor != 0 ? 'K' : kEnter);
  if (l.slotCursor != slot) return Press(Toward(l.slotCursor, slot, 5, 'I', 'K'));
  return Press(VK_RETURN);
}

Action DecideEnding(AutoplayerState& s) {
  const CEndingScene& e = g_EndingScene;
  const bool running = e.scriptIndex < e.scriptLines.size();
  // A page waits for the player, who reads it first.
  if (running && e.scriptLines[e.scriptIndex] == "@PAGE") {
    if (s.pageShownFrame < 0) s.pageShownFrame = qm::clock::FrameCount();
    if (qm::clock::FrameCount() - s.pageShownFrame < 60 / s.frameStep * 2) return kNoKey;
    s.pageShownFrame = -1;
    return Press(VK_RETURN);
  }
  if (!running && e.logoAlpha >= 255) return Press(VK_RETURN);
  return kNoKey;
}

Action DecideBattleTestMenu(AutoplayerState& s) {
  const CBattleTestScene& t = g_BattleTestScene;
  if (s.battleTestFought) {
    s.battleTestFought = false;
    s.battleTestLevel += 1;
    s.battleTestMonster = -1;
  }
  if (s.battleTestLevel > 4) return Press(t.row != CBattleTestScene::ROW_EXIT ? VK_DOWN : VK_RETURN);
  const int level = s.battleTestLevel;
  if (t.level != level) return Press(t.row != CBattleTestScene::ROW_LEVEL ? VK_UP : t.level < level ? VK_RIGHT : VK_LEFT);
  const int count = static_cast<int>(g_MonsterTable.randomMonsters.size());
  if (s.battleTestMonster < 0 || s.battleTestMonster >= count) s.battleTestMonster = count > 0 ? Draw(s, 0, count - 1) : 0;
  if (t.monsterNumber != s.battleTestMonster) {
    if (t.row != CBattleTestScene::ROW_MONSTER) return Press(t.row < CBattleTestScene::ROW_MONSTER ? VK_DOWN : VK_UP);
    return Press(t.monsterNumber < s.battleTestMonster ? VK_RIGHT : VK_LEFT);
  }
  if (t.row != CBattleTestScene::ROW_BATTLE) return Press(t.row < CBattleTestScene::ROW_BATTLE ? VK_DOWN : VK_UP);
  s.battleTestFought = true;
  return Press(VK_RETURN);
}

}  // namespace qmtest
