// The tutorial in the scene switch. Its start leaves the title, sets up the tutorial party,
// floor 0's monsters and minimap, the dungeon scene, the dungeon and the battle, then the
// tutorial itself. It has no update: its script runs in its handlers, spread over the 3D
// pass, both sprite batches and both text passes; the window frame closes the second batch.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/skill_table.h"
#include "game/global_objects.h"
#include "game/rows/dungeon_battle_site.h"
#include "game/rows/scene_rows.h"
#include "scenes/tutorial_party.h"

namespace {

void InitTutorial(int screen, const GameConfig& config, int) {
  g_TitleScene.Release();
  SetupTutorialParty(screen, &g_Session.party, &g_Dungeon);
  g_MonsterTable.requestedFloor = 0;
  if (g_MonsterTable.loadedFloor != 0) g_MonsterTable.Reload();
  g_Minimap.Init(&g_Dungeon.mapData, config);
  g_Minimap.wantedFloor = 0;
  g_Minimap.Reload();
  g_DungeonScene.Init(config, screen, &g_ItemDb, &g_HelpBar, &g_Scene, &g_Session.party);
  g_Dungeon.Init(screen, config, &g_ItemDb);
  g_Battle.Setup(screen, config, &g_Session.party, &g_SkillTable, &g_ItemDb, &g_Scene, &g_MonsterTable,
                 DungeonBattleSite());
  g_TutorialScene.Init(screen, config, &g_Battle, &g_DungeonScene, &g_Minimap, &g_HelpBar, &g_Scene, &g_Dungeon);
}

void ReleaseTutorial() {
  g_DungeonScene.Release();
  g_Minimap.Release();
  g_Dungeon.Release();
  g_Battle.Release();
  g_TutorialScene.Release();
}

}  // namespace

constexpr SceneRoutines kTutorialRow = {
    .scene = SCENE_TUTORIAL,
    .init = InitTutorial,
    .release = ReleaseTutorial,
    .shutdown = ReleaseTutorial,
    .input = [] { g_TutorialScene.ReadInput(); },
    .render3D = [] { g_TutorialScene.RunDungeon(); },
    .sprites =
        [] {
          CTutorialScene& t = g_TutorialScene;
          t.RunDying();
          t.RunLastTurn();
          t.RunSelect();
          t.RunBattle();
          t.DrawDungeonOverlay();
          t.RunTitle();
          t.SkipLabel();
          t.RunGoto();
          t.RunGold();
          t.RunReturn();
        },
    .text =
        [] {
          g_TutorialScene.DrawBattleText();
          g_TutorialScene.DrawTitleText();
        },
    .sprites2 =
        [] {
          CTutorialScene& t = g_TutorialScene;
          t.RunFadeOut();
          t.RunFadeIn();
          t.RunWindow();
          t.DrawGuide();
        },
    .text2 =
        [] {
          g_TutorialScene.DrawWindowText();
          g_TutorialScene.RunChoice();
        },
    .windowFrame = FrameBatch::kSecond,
};
