// The dungeon's life over a visit: set-up, keeping the wanted floor loaded with its area
// music playing, stopping the music for battles and scene changes, and the release.
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d_3d.h"
#include "platform/fmod/fmod.h"

int CDungeon::Init(int screen, GameConfig configuration, CItemDb* items, FloorProgress* floorProgress) {
  screenId = screen;
  config = configuration;
  itemDb = items;
  progress = floorProgress;
  loadedFloor = -1;
  bgmChannel = -1;
  visibleRecords.clear();
  visibleRecords.reserve(kGridCells);
  circlePhase = 0.0f;
  effectAngle = 0;
  // By floor; the tutorial's floor 0 plays the first area's music.
  bgmPath[0] = "Material\\BGM\\area1.mp3";
  bgmPath[1] = "Material\\BGM\\area1.mp3";
  bgmPath[2] = "Material\\BGM\\area2.mp3";
  bgmPath[3] = "Material\\BGM\\area3.mp3";
  bgmPath[4] = "Material\\BGM\\area4.mp3";
  return 0;
}

int CDungeon::SyncFloor() {
  if (requestedFloor != loadedFloor) {
    if (loadedFloor >= 0) {
      Release();
      placeAtStart = 0;
    } else {
      placeAtStart = 1;  // the visit's first floor: the party starts on its start cell
    }
    LoadFloor();
    loadedFloor = requestedFloor;
  }
  if (!FSOUND_IsPlaying(bgmChannel)) {
    bgmChannel = FSOUND_PlaySoundEx(FSOUND_FREE, bgmSample, nullptr, 0);
    FSOUND_SetLoopMode(bgmChannel, FSOUND_LOOP_NORMAL);
  }
  return 0;
}

int CDungeon::StopBgm(int battleState, int requestedScene) {
  if ((battleState != 0 || requestedScene != g_ActiveScene) && FSOUND_IsPlaying(bgmChannel)) {
    FSOUND_StopSound(bgmChannel);
  }
  return 0;
}

int CDungeon::Release() {
  E3DDestroyLight(light);
  E3DDestroyBG(screenId);
  const int pieces[][2] = {{groundModel, groundTexture},         {wallModel, wallTexture},
                           {treasureModel, treasureTexture},     {stairsModel, stairsTexture},
                           {wallStairsModel, wallStairsTexture}, {circleModel, circleTexture},
                           {circleBaseModel, circleBaseTexture}, {bossModel, bossTexture}};
  for (const auto& [model, texture] : pieces) {
    E3DDestroyHandlerSet(model);
    E3DDestroyTexture(texture);
  }
  E3DDestroyHandlerSet(door2Model);
  E3DDestroyHandlerSet(door3Model);
  E3DDestroyTexture(doorTexture);
  E3DDestroyTexture(lockTexture);
  // Forgotten once freed, so that a second release never frees a later sample that was
  // given the same address.
  FSOUND_Sample_Free(bgmSample);
  bgmSample = nullptr;
  return 0;
}
