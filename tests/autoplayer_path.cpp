// The autoplayer's map reading: a breadth-first search over the loaded floor from the
// party's cell, the way the party walks it (open cells only, a warp carrying it on at once).
#include <deque>

#include "dungeon/dungeon.h"
#include "dungeon/dungeon_scene.h"
#include "game/global_objects.h"
#include "tests/autoplayer_state.h"

namespace qmtest {

bool UnwonSpot(int x, int y) {
  const CMapData& map = g_Dungeon.mapData;
  if (!map.battleSpots.count(CellKey(x, y))) return false;
  const auto& progress = map.spotProgress[ProgressIndex(g_Dungeon.requestedFloor)];
  const auto entry = progress.find(CellKey(x, y));
  return entry == progress.end() || !entry->second.done;
}

void FindReach(Reach* reach, bool throughSpots) {
  const CMapData& map = g_Dungeon.mapData;
  const CDungeonScene& d = g_DungeonScene;
  for (int i = 0; i < kGridCells; ++i) reach->steps[i] = reach->firstDirection[i] = -1;
  const int start = d.cellX * kGridSize + d.cellY;
  reach->steps[start] = 0;
  std::deque<int> open{start};
  while (!open.empty()) {
    const int cell = open.front();
    open.pop_front();
    const int x = cell / kGridSize, y = cell % kGridSize;
    // A battle spot on the way starts its fight there: the walk ends on it.
    if (cell != start && UnwonSpot(x, y)) continue;
    for (int dir = 0; dir < 4; ++dir) {
      int nx = x + kStepX[dir], ny = y + kStepY[dir];
      if (!InGrid(nx, ny) || map.cellType[nx * kGridSize + ny] != 0) continue;
      if (!throughSpots && UnwonSpot(nx, ny)) continue;
      const auto warp = map.warps.find(CellKey(nx, ny));
      if (warp != map.warps.end() && InGrid(warp->second.targetX, warp->second.targetY)) {
        nx = warp->second.targetX;
        ny = warp->second.targetY;
      }
      const int next = nx * kGridSize + ny;
      if (reach->steps[next] >= 0) continue;
      reach->steps[next] = reach->steps[cell] + 1;
      reach->firstDirection[next] = cell == start ? dir : reach->firstDirection[cell];
      open.push_back(next);
    }
  }
}

}  // namespace qmtest
