// Where a fight takes place, as its host describes it before the battle's set-up, and what
// may start one in a frame. The battle reads the floor and the party's cell, turns the
// camera and covers the host's view for the last battle, marks a won spot in the floor's
// progress and works out the host's dash bonus again after a fight; a null field is a site
// without that part (no floor: the fight is never the last battle and marks no spot).
#pragma once

#include "data/map_objects.h"

struct BattleSite {
  const int* floor = nullptr;  // the floor the party is on
  const int* cellX = nullptr;  // the party's cell: the last battle's column and falling ground
  const int* cellY = nullptr;
  float* cameraPitch = nullptr;  // turned to look down the last battle's column, facing north
  float* cameraYaw = nullptr;
  int* viewHidden = nullptr;  // set to 1 once the last battle's introduction covers the view
  int* dashBonus = nullptr;
  // The battle spots' progress, kProgressMaps maps indexed by ProgressIndex(floor).
  CellMap<ProgressEntry>* spotProgress = nullptr;
};

// A random encounter's flag and a battle spot's request (with its record and the cell it
// stands on); each is cleared when it starts a fight, and neither does while `hold` is not 0.
struct BattleStarts {
  int* encounter = nullptr;
  bool* spotRequest = nullptr;
  BattleSpotRecord* spotRecord = nullptr;
  int cellX = 0, cellY = 0;
  int hold = 0;
};
