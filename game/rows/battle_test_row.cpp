// The battle test in the scene switch: the title goes, the tutorial's party (with all four
// skill keys) comes, and the battle is hosted without the dungeon: its routines run in the
// order the dungeon calls them, without the dungeon's own.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/skill_table.h"
#include "game/global_objects.h"
#include "game/rows/dungeon_battle_site.h"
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
          SetupTutorialParty(screenId, &g_Session.party, &g_Dungeon);
          g_BattleTestScene.Init(screenId, config, &g_Scene, &g_Battle.state, &g_Battle, &g_MonsterTable);
          g_Battle.Setup(screenId, config, &g_Session.party, &g_SkillTable, &g_ItemDb, &g_Scene, &g_MonsterTable,
                         DungeonBattleSite());
        },
    .release = Release,
    .shutdown = Release,
    .input =
        [] {
          g_Battle.ReadInput(&g_Session.showHelp);
          g_BattleTestScene.ReadInput();
        },
    .update =
        [] {
          BattleStarts starts;
          starts.encounter = &g_BattleTestScene.battleTrigger;
          g_Battle.Update(starts);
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
