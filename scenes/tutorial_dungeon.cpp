// The tutorial's dungeon: shown and run from "@DUNGEONON" on, walked in "@DUNGEONMOVE", and
// the party put on the floor's start by every title block.
#include "battle/battle.h"
#include "core/grid_geometry.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "dungeon/help_bar.h"
#include "dungeon/minimap.h"
#include "platform/fmod/fmod.h"
#include "scenes/tutorial_scene.h"

void CTutorialScene::RunDungeon() {
  if (!dungeon || !dungeonScene || !battle) return;
  if (Command() == "@DUNGEONON") {
    line += 1;
    dungeonHidden = 0;
  }
  if (dungeonHidden == 0) {
    // Only the walk's keys move the party: a direction read before the walk ended, or the
    // last turn queued before a battle, must not go on moving it.
    if (mode != TUTORIAL_WALK) dungeonScene->command = MOVE_NONE;
    dungeonScene->Update(sceneRequest, dungeon, battle->state, &dungeonHidden);
    dungeonScene->UpdateCamera();
    dungeon->Update(dungeonScene->destX, dungeonScene->destY, dungeonScene->facing, dungeonScene->destFacing);
    if (dungeonHidden == 0) {
      dungeon->RenderMap(dungeonScene->destX, dungeonScene->destY);
      dungeon->RenderEffects(dungeonScene->facing);
    }
  }
  if (battle->state != BATTLE_NONE && FSOUND_IsPlaying(dungeon->bgmChannel)) FSOUND_StopSound(dungeon->bgmChannel);
  if (Command() == "@DUNGEONMOVE") mode = TUTORIAL_WALK;
}

// The minimap, the key guide, and the page of a box or door the walk has opened: it waits
// for Space or Enter, so it is shown here as in the dungeon.
void CTutorialScene::DrawDungeonOverlay() {
  if (dungeonHidden != 0 || !dungeonScene || !battle) return;
  if (minimap) minimap->Render(dungeonScene->cameraPos[0], dungeonScene->cameraPos[2], dungeonScene->facing, 0);
  if (helpBar) helpBar->DrawTutorial(showHelp, battle->state, battle->magicChargePending != 0, lastTurn);
  dungeonScene->DrawSprites(showHelp);
}

void CTutorialScene::PlaceAtStart() {
  if (!dungeon || !dungeonScene || !battle) return;
  dungeon->requestedFloor = 0;
  if (battle->state == BATTLE_NONE) dungeon->SyncFloor();
  CDungeonScene& party = *dungeonScene;
  party.cellX = party.destX = dungeon->startX;
  party.cellY = party.destY = dungeon->startY;
  party.cameraPos[0] = CellWorldX(dungeon->startX);
  party.cameraPos[2] = CellWorldZ(dungeon->startY);
  for (int i = 0; i < 3; ++i) party.cameraTarget[i] = party.cameraPos[i];
  // A start facing outside 0..3 in the data counts as 0.
  const int facing = UsableFacing(dungeon->startFacing);
  party.facing = party.destFacing = facing;
  party.yaw = 90.0f * static_cast<float>(facing);
  dungeon->placeAtStart = 0;
  party.ScanNeighbours(dungeon);
}
