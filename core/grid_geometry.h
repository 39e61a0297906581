// The dungeon's grid in the 3D world: cell (x, y) stands at X = -kCellSize * x,
// Z = kCellSize * y, and direction d (0 y-1, 1 x-1, 2 y+1, 3 x+1) steps to a neighbour.
#pragma once

constexpr float kCellSize = 3000.0f;

// The neighbour's offset in cells toward direction d.
constexpr int kGridStepX[4] = {0, -1, 0, 1};
constexpr int kGridStepY[4] = {-1, 0, 1, 0};

// The same step in world units.
constexpr float kWorldStepX[4] = {0.0f, kCellSize, 0.0f, -kCellSize};
constexpr float kWorldStepZ[4] = {-kCellSize, 0.0f, kCellSize, 0.0f};

inline float CellWorldX(int x) { return -kCellSize * static_cast<float>(x); }
inline float CellWorldZ(int y) { return kCellSize * static_cast<float>(y); }
