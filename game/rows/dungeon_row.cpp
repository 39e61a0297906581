// The dungeon in the scene switch: the scene object with the 3D dungeon, the minimap, the
// floor's monsters and the battle it hosts. Each frame runs the battle's frame with the
// walk's starts, then the walk, then follows the floor the party is on; the passes draw the
// view, the minimap, the pages and the battle over them.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "data/skill_table.h"
#include "game/global_objects.h"
#include "game/rows/dungeon_battle_site.h"
#include "game/rows/scene_rows.h"

namespace {

void InitDungeon(int screen, const GameConfig& config, int) {
  g_DungeonHidden = 0;
  g_DungeonScene.Init(config, screen, &g_ItemDb, &g_HelpBar, &g_Scene, &g_Session.party);
  g_Dungeon.Init(screen, config, &g_ItemDb);
  g_Minimap.Init(&g_Dungeon.mapData, config);
  g_Battle.Setup(screen, config, &g_Session.party, &g_SkillTable, &g_ItemDb, &g_Scene, &g_MonsterTable,
                 DungeonBattleSite());
}

void ReleaseDungeon() {
  g_DungeonScene.Release();
  g_Dungeon.Release();
  g_Minimap.Release();
  g_Battle.Release();
}

// While a battle runs it has the keys, and nothing typed walks the party afterwards.
void ReadDungeonInput() {
  if (g_Battle.state == BATTLE_NONE)
    g_DungeonScene.ReadInput(&g_Session.showHelp);
  else
    g_DungeonScene.command = MOVE_NONE;
  g_Battle.ReadInput(&g_Session.showHelp);
}

// The minimap and the monster table follow the floor the dungeon is on.
void FollowFloor() {
  const int floor = g_Dungeon.requestedFloor;
  g_Minimap.wantedFloor = floor;
  if (g_Minimap.loadedFloor != floor) g_Minimap.Reload();
  g_MonsterTable.requestedFloor = floor;
  if (g_MonsterTable.loadedFloor != floor) {
    if (g_MonsterTable.loadedFloor > 0) g_MonsterTable.ReleaseSprites();
    g_MonsterTable.Load();
    g_MonsterTable.loadedFloor = floor;
  }
}

void UpdateDungeon() {
  CDungeonScene& scene = g_DungeonScene;
  g_Battle.Update({.encounter = &scene.encounterPending,
                   .spotRequest = &scene.spotBattlePending,
                   .spotRecord = scene.spotRecord,
                   .cellX = scene.cellX,
                   .cellY = scene.cellY,
                   .hold = scene.battleHold});
  g_Dungeon.StopBgm(g_Battle.state, g_Scene);
  if (g_Battle.state == BATTLE_NONE) g_Dungeon.SyncFloor();
  scene.Update(&g_Scene, &g_Dungeon, g_Battle.state, &g_DungeonHidden);
  g_Dungeon.StopBgm(g_Battle.state, g_Scene);
  scene.UpdateCamera();
  if (g_Battle.state == BATTLE_NONE) g_Dungeon.SyncFloor();
  FollowFloor();
  g_Dungeon.Update(g_DungeonScene.destX, g_DungeonScene.destY, g_DungeonScene.facing, g_DungeonScene.destFacing);
}

void Render3DDungeon() {
  if (!g_DungeonHidden) {
    g_Dungeon.RenderMap(g_DungeonScene.destX, g_DungeonScene.destY);
    g_Dungeon.RenderEffects(g_DungeonScene.facing);
  }
  g_Battle.RenderLastBattleModel();
  if (g_Battle.state == BATTLE_FINAL_WIN) g_Battle.RenderGround();
}

void DrawDungeonSprites() {
  g_HelpBar.DrawDungeon(g_Session.showHelp, g_Battle.state, g_DungeonHidden, static_cast<float>(g_DungeonScene.dashBonus),
                        g_Battle.magicChargePending != 0);
  if (!g_DungeonHidden) {
    g_Minimap.Render(g_DungeonScene.cameraPos[0], g_DungeonScene.cameraPos[2], g_DungeonScene.facing,
                     g_DungeonScene.dashHeld);
  }
  g_DungeonScene.DrawSprites(g_Session.showHelp);
  g_Battle.DrawSprites();
  g_Battle.DrawFlash();
  if (g_Battle.state == BATTLE_FINAL_WIN) g_Battle.DrawExplosion();
}

}  // namespace

constexpr SceneRoutines kDungeonRow = {
    .scene = SCENE_DUNGEON,
    .init = InitDungeon,
    .release = ReleaseDungeon,
    .shutdown = [] {
      ReleaseDungeon();
      g_MonsterTable.ReleaseSprites();
    },
    .input = ReadDungeonInput,
    .update = UpdateDungeon,
    .render3D = Render3DDungeon,
    .sprites = DrawDungeonSprites,
    .text = [] {
      g_DungeonScene.DrawText();
      g_Battle.DrawText();
    },
    .windowFrame = FrameBatch::kFirst,
};
