// The dungeon in the scene switch: the scene object with the 3D dungeon, the minimap and
// the floor's monsters. Each frame follows the floor the party is on, and the passes draw
// the view, the minimap and the pages.
#include "core/scene_id.h"
#include "data/item_db.h"
#include "data/monster_table.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "dungeon/minimap.h"

namespace {

void InitDungeon(int screen, const GameConfig& config, int) {
  g_DungeonHidden = 0;
  g_DungeonScene.Init(config, screen, &g_ItemDb, &g_HelpBar, &g_Scene);
  g_Dungeon.Init(screen, config, &g_ItemDb);
  g_Minimap.Init(&g_Dungeon.mapData, config);
}

void ReleaseDungeon() {
  g_DungeonScene.Release();
  g_Dungeon.Release();
  g_Minimap.Release();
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
  const int state = 0;
  g_Dungeon.StopBgm(state, g_Scene);
  g_Dungeon.SyncFloor();
  g_DungeonScene.Update(&g_Scene, &g_Dungeon, state, &g_DungeonHidden);
  g_Dungeon.StopBgm(state, g_Scene);
  g_DungeonScene.UpdateCamera();
  g_Dungeon.SyncFloor();
  FollowFloor();
  g_Dungeon.Update(g_DungeonScene.destX, g_DungeonScene.destY, g_DungeonScene.facing, g_DungeonScene.destFacing);
}

void Render3DDungeon() {
  if (g_DungeonHidden) return;
  g_Dungeon.RenderMap(g_DungeonScene.destX, g_DungeonScene.destY);
  g_Dungeon.RenderEffects(g_DungeonScene.facing);
}

void DrawDungeonSprites() {
  g_HelpBar.DrawDungeon(g_ShowHelp, 0, g_DungeonHidden, static_cast<float>(g_DungeonScene.dashBonus), false);
  if (!g_DungeonHidden) {
    g_Minimap.Render(g_DungeonScene.cameraPos[0], g_DungeonScene.cameraPos[2], g_DungeonScene.facing,
                     g_DungeonScene.dashHeld);
  }
  g_DungeonScene.DrawSprites(g_ShowHelp);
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
    .input = [] { g_DungeonScene.ReadInput(&g_ShowHelp); },
    .update = UpdateDungeon,
    .render3D = Render3DDungeon,
    .sprites = DrawDungeonSprites,
    .text = [] { g_DungeonScene.DrawText(); },
    .windowFrame = FrameBatch::kFirst,
};
