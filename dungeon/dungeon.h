// The 3D dungeon: the loaded floor's resources, its cell grid and map objects, and the
// progress of every floor for the whole run of the game.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/game_config.h"
#include "data/map_objects.h"
#include "platform/fmod/fmod.h"

class CItemDb;

constexpr int kGridSize = 25;
constexpr int kGridCells = kGridSize * kGridSize;
inline bool InGrid(int x, int y) { return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize; }
// A facing from the data, usable as an index: outside 0..3 it counts as 0.
inline int UsableFacing(int facing) { return facing >= 0 && facing <= 3 ? facing : 0; }

// A warp or battle spot reached by the map walk this frame, for the effects pass: the
// cell first (the far-first sorts read x and y), then the record, which points into the
// floor's `warps` or `battleSpots`.
struct VisibleEffect {
  int x = 0;
  int y = 0;
  const MapObjectHead* warp = nullptr;
  const BattleSpotRecord* spot = nullptr;
};

struct CMapData {
  int cellType[kGridCells] = {};
  int face[kGridCells][4] = {};
  CellMap<int> objectTypes;
  CellMap<const void*> effectObjects;  // into `warps` or `battleSpots`; see objectTypes
  CellMap<MapObjectHead> warps;
  CellMap<MapObjectHead> stairs;
  CellMap<BattleSpotRecord> battleSpots;
  CellMap<TreasureBoxRecord> treasureBoxes;
  CellMap<DoorRecord> doors;
  CellMap<ProgressEntry> warpProgress[kProgressMaps];
  CellMap<ProgressEntry> spotProgress[kProgressMaps];
  CellMap<ProgressEntryEx> stairsProgress[kProgressMaps];
  CellMap<ProgressEntryEx> treasureProgress[kProgressMaps];
  CellMap<ProgressEntryEx> doorProgress[kProgressMaps];

  // Empties the seven object maps (the floor's objects).
  void ClearObjects();
  // Empties every progress map, the tutorial's included.
  void ClearProgress();
};

class CDungeon {
 public:
  CDungeon();

  int Init(int screenId, GameConfig config, CItemDb* itemDb);
  int SyncFloor();
  int StopBgm(int battleState, int requestedScene);
  int Update(int x, int y, int facing, int destinationFacing);
  int RenderMap(int x, int y);
  int RenderObjects(int x, int y);
  int RenderEffects(int facing);
  int Release();
  void LoadFloor();

  int screenId = 0;
  int groundModel = 0, wallModel = 0, treasureModel = 0, stairsModel = 0, wallStairsModel = 0,
      circleModel = 0, circleBaseModel = 0, door2Model = 0, door3Model = 0, bossModel = 0;
  int groundMaterial = 0, wallMaterial = 0, treasureMaterial = 0, stairsMaterial = 0,
      wallStairsMaterial = 0, circleMaterial = 0, circleBaseMaterial = 0, door2Material = 0,
      door2LockMaterial = 0, door3Material = 0, bossMaterial = 0;
  int groundTexture = 0, wallTexture = 0, treasureTexture = 0, stairsTexture = 0,
      wallStairsTexture = 0, circleTexture = 0, circleBaseTexture = 0, doorTexture = 0,
      lockTexture = 0, bossTexture = 0;
  int bossPart = 0;
  int treasureMotion = 0, treasureMotionFrames = 0, door2Motion = 0, door2MotionFrames = 0,
      door3Motion = 0, door3MotionFrames = 0;
  int requestedFloor = 0;
  int loadedFloor = -1;
  int placeAtStart = 0;
  int light = 0;
  unsigned char lightColour[4] = {255, 255, 215, 215};  // A, R, G, B
  int effectAngle = 0;
  CMapData mapData;
  int startX = 0, startY = 0, startFacing = 0;
  GameConfig config;
  CItemDb* itemDb = nullptr;
  int visible[kGridCells] = {};
  FSOUND_SAMPLE* bgmSample = nullptr;
  int bgmChannel = -1;
  float circlePhase = 0.0f;
  std::vector<VisibleEffect> visibleRecords;
  std::string bgmPath[5];

 private:
  // The progress maps of the floor being played.
  int ProgressSlot() const { return ProgressIndex(requestedFloor); }
  // One piece: placed, handed to the view test and drawn opaque and lit.
  void DrawPiece(int model, float x, float y, float z);
  void DrawPiece(int model, float x, float y, float z, float yaw);
  // The two walls beside a stairs cell across its axis, at height h.
  void DrawLateralWalls(float x, float z, int side, float h);
  // The opening motion of a box or door: frame 0 until it is opened, then one frame step a
  // drawn frame up to the last, kept in the entry.
  void PoseOpening(int model, int motion, int lastFrame, CellMap<ProgressEntryEx>& progress, int key);
  void DrawWarp(float x, float z);
  void DrawFigure(const BattleSpotRecord& spot, float x, float z);
  void VisitCell(int x, int y);
};
