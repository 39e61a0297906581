// The map walk of the 3D pass: from the party's cell over the connected marked cells,
// depth first, drawing each cell's floor and ceiling or its wall faces and then its object.
#include <algorithm>

#include "core/grid_geometry.h"
#include "dungeon/dungeon.h"
#include "platform/easy3d/easy3d_3d.h"

namespace {

// Offset from a cell's centre to each of its four wall faces, and the height at which the wall
// pieces of an ordinary wall cell stand.
constexpr float kHalf = 1500.0f;

// Stairs yaws by side: up stairs climb away from the party, down stairs descend.
constexpr float kUpYaw[4] = {180.0f, 90.0f, 0.0f, 270.0f};
// Indexed by the usable facing s; each down yaw is the up yaw turned half round, so s=1 gives 90
// for up stairs and 270 for down.
constexpr float kDownYaw[4] = {0.0f, 270.0f, 180.0f, 90.0f};

}  // namespace

// Draws a model at a world position without setting its direction; floor and ceiling tiles are
// drawn this way.
void CDungeon::DrawPiece(int model, float x, float y, float z) {
  E3DSetPos(model, D3DXVECTOR3(x, y, z));
  int inView = 0;
  E3DChkInView(screenId, model, &inView);
  E3DRender(screenId, model, 0, 1, 0, 0);
}

// As above, but first turns the model about the vertical axis by yaw degrees.
void CDungeon::DrawPiece(int model, float x, float y, float z, float yaw) {
  E3DSetPos(model, D3DXVECTOR3(x, y, z));
  E3DSetDir(model, D3DXVECTOR3(0.0f, yaw, 0.0f));
  int inView = 0;
  E3DChkInView(screenId, model, &inView);
  E3DRender(screenId, model, 0, 1, 0, 0);
}

// The two walls along a stairs flight: for side 0 or 2 they stand at x±kHalf turned 90 degrees,
// otherwise at z±kHalf unturned; h is their height.
void CDungeon::DrawLateralWalls(float x, float z, int side, float h) {
  if (side == 0 || side == 2) {
    DrawPiece(wallModel, x - kHalf, h, z, 90.0f);
    DrawPiece(wallModel, x + kHalf, h, z, 90.0f);
  } else {
    DrawPiece(wallModel, x, h, z - kHalf, 0.0f);
    DrawPiece(wallModel, x, h, z + kHalf, 0.0f);
  }
}

// An object without a finished progress entry shows frame 0. A finished one moves on by frameStep
// from its stored frame, up to lastFrame, and stores the result. With extra 10, frameStep 2 and
// lastFrame 11, it shows frame 11.
void CDungeon::PoseOpening(int model, int motion, int lastFrame, CellMap<ProgressEntryEx>& progress, int key) {
  int frame = 0;
  if (auto it = progress.find(key); it != progress.end() && it->second.done) {
    frame = std::min(lastFrame, it->second.extra + config.frameStep);
    it->second.extra = frame;
  }
  E3DSetMotionFrameNo(model, motion, frame);
}

// A start cell off the grid draws nothing.
int CDungeon::RenderMap(int x, int y) {
  if (InGrid(x, y)) VisitCell(x, y);
  return 0;
}

void CDungeon::VisitCell(int x, int y) {
  // Cells are stored x-major, so a step in x moves c by kGridSize and a step in y moves it by 1.
  const int c = x * kGridSize + y;
  const float cx = CellWorldX(x), cz = CellWorldZ(y);
  const int type = mapData.cellType[c];
  if (type == 0) {
    DrawPiece(groundModel, cx, 0.0f, cz);
    DrawPiece(groundModel, cx, kCellSize, cz);
  } else if (type == 1) {
    const int* face = mapData.face[c];
    if (face[0] == 1) DrawPiece(wallModel, cx, kHalf, cz - kHalf, 0.0f);
    if (face[1] == 1) DrawPiece(wallModel, cx + kHalf, kHalf, cz, 90.0f);
    if (face[2] == 1) DrawPiece(wallModel, cx, kHalf, cz + kHalf, 0.0f);
    if (face[3] == 1) DrawPiece(wallModel, cx - kHalf, kHalf, cz, 90.0f);
  }
  RenderObjects(x, y);
  const int key = CellKey(x, y);
  // A warp counts only if the effect points at that very warp record; any other effect object is
  // taken as a battle spot.
  if (auto it = mapData.effectObjects.find(key); it != mapData.effectObjects.end()) {
    VisibleEffect effect{x, y, nullptr, nullptr};
    auto warp = mapData.warps.find(key);
    if (warp != mapData.warps.end() && &warp->second == it->second)
      effect.warp = &warp->second;
    else
      effect.spot = static_cast<const BattleSpotRecord*>(it->second);
    visibleRecords.push_back(effect);
  }
  // The mark is cleared before recursing, so a path that leads back here finds this cell unmarked.
  // After a walk, every visited cell is unmarked.
  visible[c] = 0;
  // Each neighbour is tested when its turn comes, so a cell is drawn once.
  if (x > 0 && visible[c - kGridSize]) VisitCell(x - 1, y);
  if (x < kGridSize - 1 && visible[c + kGridSize]) VisitCell(x + 1, y);
  if (y > 0 && visible[c - 1]) VisitCell(x, y - 1);
  if (y < kGridSize - 1 && visible[c + 1]) VisitCell(x, y + 1);
}

int CDungeon::RenderObjects(int x, int y) {
  const int key = CellKey(x, y);
  auto typeIt = mapData.objectTypes.find(key);
  if (typeIt == mapData.objectTypes.end()) return 0;
  const float cx = CellWorldX(x), cz = CellWorldZ(y);
  switch (typeIt->second) {
    case MAPOBJ_STAIRS_UP:
    case MAPOBJ_STAIRS_DOWN: {
      auto it = mapData.stairs.find(key);
      if (it == mapData.stairs.end()) break;
      // far is the side opposite s (s=1 gives 3); the flight's second piece sits one world step
      // that way.
      const int s = UsableFacing(it->second.side);
      const int far = (s + 2) % 4;
      const float nx = cx + kWorldStepX[far], nz = cz + kWorldStepZ[far];
      if (typeIt->second == MAPOBJ_STAIRS_UP) {
        DrawPiece(stairsModel, cx, 0.0f, cz, kUpYaw[s]);
        DrawPiece(stairsModel, nx, kCellSize, nz, kUpYaw[s]);
        // 4500 is three times kHalf, so the flight's walls stand one level up.
        DrawLateralWalls(cx, cz, s, 4500.0f);
        DrawLateralWalls(nx, nz, s, 4500.0f);
      } else {
        // Over down stairs only the ceiling tile is drawn; the flight and the piece at the far
        // cell sit a cell lower.
        DrawPiece(groundModel, cx, kCellSize, cz);
        DrawPiece(stairsModel, cx, -kCellSize, cz, kDownYaw[s]);
        DrawLateralWalls(cx, cz, s, -kHalf);
        DrawPiece(wallStairsModel, nx, -kCellSize, nz, kDownYaw[s]);
        DrawLateralWalls(nx, nz, s, -kHalf);
      }
      break;
    }
    case MAPOBJ_TREASURE: {
      auto it = mapData.treasureBoxes.find(key);
      if (it == mapData.treasureBoxes.end()) break;
      DrawPiece(groundModel, cx, 0.0f, cz);
      DrawPiece(groundModel, cx, kCellSize, cz);
      PoseOpening(treasureModel, treasureMotion, treasureMotionFrames, mapData.treasureProgress[ProgressSlot()], key);
      // The box turns by the record's side, -90 degrees per step, so side 2 gives -180.
      DrawPiece(treasureModel, cx, 0.0f, cz, -90.0f * static_cast<float>(it->second.side));
      break;
    }
    case MAPOBJ_DOOR2:
    case MAPOBJ_DOOR3: {
      auto it = mapData.doors.find(key);
      if (it == mapData.doors.end()) break;
      const bool locked = typeIt->second == MAPOBJ_DOOR2;
      const int model = locked ? door2Model : door3Model;
      DrawPiece(groundModel, cx, 0.0f, cz);
      DrawPiece(groundModel, cx, kCellSize, cz);
      PoseOpening(model, locked ? door2Motion : door3Motion, locked ? door2MotionFrames : door3MotionFrames,
                  mapData.doorProgress[ProgressSlot()], key);
      DrawPiece(model, cx, 0.0f, cz, -90.0f * static_cast<float>(it->second.side));
      break;
    }
    default:
      break;  // warps and battle spots are drawn by the effects pass
  }
  return 0;
}
