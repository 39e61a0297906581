// The party's progress with the objects of every floor, kept for the whole run of the
// game and saved with the party: per kind one map a floor, at ProgressIndex(floor).
#pragma once

#include "data/map_objects.h"

struct FloorProgress {
  CellMap<ProgressEntry> warpProgress[kProgressMaps];
  CellMap<ProgressEntry> spotProgress[kProgressMaps];
  CellMap<ProgressEntryEx> stairsProgress[kProgressMaps];
  CellMap<ProgressEntryEx> treasureProgress[kProgressMaps];
  CellMap<ProgressEntryEx> doorProgress[kProgressMaps];

  // Empties every progress map, the tutorial's included.
  void Clear();
};
