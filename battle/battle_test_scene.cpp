/*
 * The battle test menu, run as three steps per frame: ReadInput turns the keys into `confirm` and
 * `direction`, Update acts on them, and DrawText shows the four rows with a cursor mark. Update
 * moves between rows, changes the level or the monster number, copies the chosen monster into the
 * battle and raises `battleTrigger`, or asks for the title scene. All three stand still unless the
 * battle's state is `BATTLE_NONE` or there is no state pointer. Init must run first, since it sets
 * the pointers and loads the monster table for level 1.
 */
#include "battle/battle_test_scene.h"

#include <algorithm>

#include "battle/battle.h"
#include "core/format_text.h"
#include "core/key_rules.h"
#include "core/scene_id.h"
#include "data/monster_table.h"
#include "platform/easy3d/easy3d.h"

namespace {

constexpr int kLevels = 4;
const E3DCOLOR4UC kWhite{255, 255, 255, 255};

}  // namespace

bool CBattleTestScene::Idle() const { return battleState == nullptr || *battleState == BATTLE_NONE; }

void CBattleTestScene::FollowLevel() {
  if (monsterTable == nullptr) return;
  monsterTable->requestedFloor = level;
  if (monsterTable->loadedFloor != level) monsterTable->Reload();
}

void CBattleTestScene::Init(int screen, GameConfig configuration, int* scene, int* state, CBattle* battleObject,
                            CMonsterTable* monsters) {
  screenId = screen;
  config = std::move(configuration);
  monsterTable = monsters;
  battle = battleObject;
  sceneRequest = scene;
  battleState = state;
  row = ROW_LEVEL;
  level = 1;
  monsterNumber = 0;
  battleTrigger = 0;
  confirm = 0;
  direction = DIR_NONE;
  std::fill(std::begin(keys), std::end(keys), 0);
  // Keeps the table on level 1 before the first frame, so the menu and the table agree from the
  // start.
  FollowLevel();
  E3DCreateBG(screenId, "Material\\Graphic\\Dungeon\\background.bmp", "", 0.0f, 0.0f, 1, 0.0f);
  // A fixed size, whatever the screen.
  E3DCreateFont(23, 15, 600, 0, 0, 0, "ＭＳ ゴシック", &font);
}

void CBattleTestScene::ReadInput() {
  if (!Idle()) return;
  E3DGetKeyboardCnt(keys);
  confirm = KeyActsOnce(keys[VK_SPACE]) || KeyActsOnce(keys[VK_RETURN]) ? 1 : 0;
  direction = ReadDirection(keys, config.frameStep);
}

void CBattleTestScene::Update() {
  if (!Idle()) return;
  const int monsters = monsterTable != nullptr ? static_cast<int>(monsterTable->randomMonsters.size()) : 0;
  // A confirm on the level or monster row does nothing, and the early return drops any direction
  // read in the same frame.
  if (confirm) {
    if (row == ROW_BATTLE) {
      // A level without random-encounter monsters has nothing to fight.
      const MonsterRecord* chosen = monsterTable != nullptr ? monsterTable->GetRecord(monsterNumber) : nullptr;
      if (chosen != nullptr && battle != nullptr) {
        battle->monster = *chosen;
        // The trigger is raised only when the number names a record; nothing here lowers it again.
        battleTrigger = 1;
      }
    } else if (row == ROW_EXIT && sceneRequest != nullptr) {
      *sceneRequest = SCENE_TITLE;
    }
    return;
  }
  const int sideways = direction == DIR_LEFT ? -1 : direction == DIR_RIGHT ? 1 : 0;
  if (sideways != 0 && row == ROW_LEVEL) {
    // The new level's monster list may be shorter, so the number goes back to 0.
    level = std::clamp(level + sideways, 1, kLevels);
    monsterNumber = 0;
    FollowLevel();
  } else if (sideways != 0 && row == ROW_MONSTER) {
    // With an empty list the upper bound is max(0, -1) = 0, so the number stays 0; with 5 monsters
    // it runs from 0 to 4.
    monsterNumber = std::clamp(monsterNumber + sideways, 0, std::max(0, monsters - 1));
  }
  // Rows do not wrap: up stops at the level row and down at the exit row.
  if (direction == DIR_UP) row = std::max(row - 1, static_cast<int>(ROW_LEVEL));
  if (direction == DIR_DOWN) row = std::min(row + 1, static_cast<int>(ROW_EXIT));
}

void CBattleTestScene::DrawText() {
  if (!Idle()) return;
  const LONG cx = config.width / 2;
  const LONG cy = config.height / 2;
  char text[kFormatTextSize];
  // The mark moves 30 pixels per row, matching the rows drawn at cy - 50, - 20, + 10 and + 40.
  E3DDrawTextByFontID(screenId, font, POINT{cx - 130, cy - 50 + 30 * row}, "■", kWhite);
  FormatText(text, "ダンジョンレベル:%d", level);
  E3DDrawTextByFontID(screenId, font, POINT{cx - 100, cy - 50}, text, kWhite);
  FormatText(text, "モンスター番号:%d", monsterNumber);
  E3DDrawTextByFontID(screenId, font, POINT{cx - 100, cy - 20}, text, kWhite);
  E3DDrawTextByFontID(screenId, font, POINT{cx - 100, cy + 10}, "BATTLE", kWhite);
  E3DDrawTextByFontID(screenId, font, POINT{cx - 100, cy + 40}, "EXIT", kWhite);
}
