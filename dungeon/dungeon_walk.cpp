// Walking: a command starts when the party stands still, the camera then travels one cell
// or turns a quarter at the same speed in seconds at either frame rate, and the arrival
// on the cell warps, scans the neighbours and raises the battles.
#include <algorithm>
#include <cmath>

#include "core/genrand.h"
#include "core/grid_geometry.h"
#include "core/scene_id.h"
#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "platform/easy3d/easy3d_3d.h"

namespace {

// The neighbour toward direction d, clamped to the grid.
void Neighbour(int x, int y, int d, int& nx, int& ny) {
  nx = std::clamp(x + kGridStepX[d], 0, kGridSize - 1);
  ny = std::clamp(y + kGridStepY[d], 0, kGridSize - 1);
}

}  // namespace

void CDungeonScene::CellAhead(int& x, int& y) const { Neighbour(cellX, cellY, facing, x, y); }
void CDungeonScene::CellLeft(int& x, int& y) const { Neighbour(cellX, cellY, (facing + 1) % 4, x, y); }
void CDungeonScene::CellRight(int& x, int& y) const { Neighbour(cellX, cellY, (facing + 3) % 4, x, y); }
void CDungeonScene::CellBehind(int& x, int& y) const { Neighbour(cellX, cellY, (facing + 2) % 4, x, y); }

int CDungeonScene::Update(int* sceneRequest, CDungeon* dungeon, int battleState, int* dungeonHidden) {
  if (battleState != 0 || !dungeon) return 0;
  CDungeon& d = *dungeon;
  if (d.placeAtStart) {
    cellX = destX = d.startX;
    cellY = destY = d.startY;
    cameraPos[0] = CellWorldX(cellX);
    cameraPos[2] = CellWorldZ(cellY);
    std::copy(std::begin(cameraPos), std::end(cameraPos), cameraTarget);
    facing = destFacing = UsableFacing(d.startFacing);
    yaw = static_cast<float>(facing * 90);
    d.placeAtStart = 0;
    ScanNeighbours(dungeon);
  }
  if (lastScannedFloor != d.requestedFloor) {
    ScanNeighbours(dungeon);
    lastScannedFloor = d.requestedFloor;
  }
  if (page == PAGE_NONE && motion == MOTION_IDLE && (command != MOVE_NONE || queueActive)) StartCommand(d);
  ExecuteMenuCommand(sceneRequest, dungeon, dungeonHidden);
  if (moveSpeed == 0.0f && turnSpeed == 0.0f) motion = MOTION_IDLE;

  // One axis a frame, landing on the target when the step would pass it.
  for (int axis : {0, 2}) {
    const float remaining = cameraTarget[axis] - cameraPos[axis];
    if (remaining == 0.0f) continue;
    cameraPos[axis] = std::fabs(moveSpeed) >= std::fabs(remaining) ? cameraTarget[axis] : cameraPos[axis] + moveSpeed;
    break;
  }
  const float target = static_cast<float>(destFacing * 90);
  if (yaw != target) {
    if (std::fabs(yaw - target) <= std::fabs(turnSpeed))
      yaw = target;
    else
      yaw = static_cast<float>(std::fmod(yaw + turnSpeed + 360.0f, 360.0f));
  }
  if (cameraPos[0] == cameraTarget[0] && cameraPos[2] == cameraTarget[2] && yaw == target) {
    Arrive(d);
    motion = MOTION_IDLE;
  }
  return 0;
}

void CDungeonScene::StartCommand(CDungeon& dungeon) {
  moveSpeed = 0.0f;
  turnSpeed = 0.0f;
  if (queueActive) {
    if (commandQueue.empty()) return;
    command = commandQueue.front();
    commandQueue.pop_front();
  }
  // Each command: the quarter turns from the facing toward its step or its new facing, and
  // for a turn its speed in degrees a frame at 60 frames a second.
  struct Move {
    int quarter;
    float turnSpeed;  // 0: a step
  };
  static constexpr Move kMoves[] = {{0, 0.0f}, {2, 0.0f}, {1, 1.5f}, {3, -1.5f}, {1, 0.0f}, {3, 0.0f}, {1, 3.0f}};
  if (command < MOVE_FORWARD || command > TURN_LEFT_FAST) return;
  const Move& move = kMoves[command];
  const int d = (facing + move.quarter) % 4;
  if (move.turnSpeed != 0.0f) {
    Face(d, move.turnSpeed * static_cast<float>(config.frameStep));
    return;
  }
  motion = MOTION_MOVE;
  Step(dungeon, d);
  if (command == MOVE_FORWARD) ForwardEvent(dungeon);
}

void CDungeonScene::Face(int destination, float speed) {
  motion = MOTION_TURN;
  destFacing = destination;
  turnSpeed = speed;
}

void CDungeonScene::Step(CDungeon& dungeon, int d) {
  const int nx = cellX + kGridStepX[d], ny = cellY + kGridStepY[d];
  if (!InGrid(nx, ny) || dungeon.mapData.cellType[nx * kGridSize + ny] != 0) return;  // refused, silently
  destX = nx;
  destY = ny;
  const float speed = 50.0f * static_cast<float>(config.frameStep);
  // X grows toward x-1 and Z toward y+1.
  if (kGridStepX[d] != 0) {
    cameraTarget[0] = cameraPos[0] - kCellSize * static_cast<float>(kGridStepX[d]);
    moveSpeed = -speed * static_cast<float>(kGridStepX[d]);
  } else {
    cameraTarget[2] = cameraPos[2] + kCellSize * static_cast<float>(kGridStepY[d]);
    moveSpeed = speed * static_cast<float>(kGridStepY[d]);
  }
}

void CDungeonScene::Arrive(CDungeon& dungeon) {
  if (commandQueue.empty()) {
    queueActive = 0;
    battleHold = 0;
  }
  cellX = destX;
  cellY = destY;
  const CMapData& map = dungeon.mapData;
  const int key = CellKey(cellX, cellY);
  if (auto type = map.objectTypes.find(key);
      type != map.objectTypes.end() && type->second == MAPOBJ_WARP && motion != MOTION_IDLE && facing == destFacing) {
    auto warp = map.warps.find(key);
    // A target off the grid is not followed.
    if (warp != map.warps.end() && InGrid(warp->second.targetX, warp->second.targetY)) {
      E3DPlaySound(warpSound, 0, 16384);
      cellX = destX = warp->second.targetX;
      cellY = destY = warp->second.targetY;
      cameraPos[0] = CellWorldX(cellX);
      cameraPos[2] = CellWorldZ(cellY);
      std::copy(std::begin(cameraPos), std::end(cameraPos), cameraTarget);
    }
  }
  facing = destFacing;
  if (motion != MOTION_MOVE) return;
  ScanNeighbours(&dungeon);
  if (encounterPending != 0) return;
  steps += 1;
  CheckBattleSpot(&dungeon);
  if (!spotBattlePending && !InTutorial()) CheckEncounter();
  if (encounterPending && !spotBattlePending) TurnToOpening(&dungeon);
}

void CDungeonScene::TurnToOpening(CDungeon* dungeon) {
  if (!dungeon) return;
  const int* cellType = dungeon->mapData.cellType;
  int x, y;
  CellAhead(x, y);
  if (cellType[x * kGridSize + y] == 0) return;
  struct Candidate {
    void (CDungeonScene::*cell)(int&, int&) const;
    int turns[2];
  };
  const Candidate candidates[3] = {{&CDungeonScene::CellLeft, {TURN_LEFT, MOVE_NONE}},
                                   {&CDungeonScene::CellBehind, {TURN_LEFT_FAST, TURN_LEFT_FAST}},
                                   {&CDungeonScene::CellRight, {TURN_RIGHT, MOVE_NONE}}};
  const Candidate* open[3];
  int n = 0;
  for (const Candidate& c : candidates) {
    (this->*c.cell)(x, y);
    if (cellType[x * kGridSize + y] == 0 && !(x == cellX && y == cellY)) open[n++] = &c;
  }
  if (n == 0) return;  // closed on every side: the battle starts where the party stands
  const Candidate& chosen = *open[GenrandInt32() % static_cast<unsigned>(n)];
  for (int turn : chosen.turns)
    if (turn != MOVE_NONE) commandQueue.push_back(turn);
  queueActive = 1;
  battleHold = 1;
}

void CDungeonScene::UpdateCamera() {
  E3DSetCameraPos(D3DXVECTOR3(cameraPos[0], cameraPos[1], cameraPos[2]));
  E3DSetCameraDeg(yaw, pitch);
  E3DSetPointLight(light, D3DXVECTOR3(cameraPos[0], cameraPos[1], cameraPos[2]), 5000.0f,
                   E3DCOLOR4UC{lightColour[0], lightColour[1], lightColour[2], lightColour[3]});
}
