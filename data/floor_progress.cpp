#include "data/floor_progress.h"

// Clears all five progress kinds for each of the kProgressMaps floors.
void FloorProgress::Clear() {
  for (int i = 0; i < kProgressMaps; ++i) {
    warpProgress[i].clear();
    spotProgress[i].clear();
    stairsProgress[i].clear();
    treasureProgress[i].clear();
    doorProgress[i].clear();
  }
}
