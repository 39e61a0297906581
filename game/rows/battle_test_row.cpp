// The battle test in the scene switch: the title goes, the tutorial's party (with all four
// skill keys) comes, and the battle is hosted without the dungeon: its routines run in the
// order the dungeon calls them, without the dungeon's own.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/skill_table.h"
#include "game/global_objects.h"
#include "game/rows/scene_rows.h"
#include "platform/easy3d/easy3d.h"
#include "scenes/tutorial_party.h"

namespace {

void Release() {
  E3DDestroyBG(g_BattleTestScene.screenId);
  E3DDestroyFont(g_BattleTestScene.font);
  g_Battle.Release();
}

}  // namespace

constexpr SceneRoutines kBattleTestRow = {
    .scene = SCENE_BATTLETEST,
    .init =
        [](int screenId, const GameConfig& config, int) {
          g_TitleScene.Release();
          SetupTutorialParty(screenId, &g_DungeonScene.party, &g_Dungeon);
          g_BattleTestScene.Init(screenId, config, &g_Scene, &g_Battle.state, &g_Battle, &g_MonsterTable);
          g_Battle.Setup(screenId, config, &g_DungeonScene.party, &g_SkillTable, &g_ItemDb, &g_Scene, &g_MonsterTable,
                         &g_Dungeon, &g_DungeonScene);
        },
    .release = Release,
    .shutdown = Release,
    .input =
        [] {
          g_Battle.ReadInput(&g_ShowHelp);
          g_BattleTestScene.ReadInput();
        },
    .update =
        [] {
          g_Battle.UpdateCommandMenu();
          // Confirm leaves the analyse view for the same turn.
          if (g_Battle.state == BATTLE_ANALYZE && g_Battle.confirm) g_Battle.state = BATTLE_COMMAND;
          g_Battle.UpdateTyping();
          g_Battle.StartRandomBattle(&g_BattleTestScene.battleTrigger, 0);
          g_Battle.UpdateEnemyTurn();
          g_BattleTestScene.Update();
        },
    .sprites = [] { g_Battle.DrawSprites(); },
    .text =
        [] {
          g_Battle.DrawText();
          g_BattleTestScene.DrawText();
        },
    .windowFrame = FrameBatch::kFirst,
};
