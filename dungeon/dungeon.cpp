#include "dungeon/dungeon.h"

// Every map starts empty, the grid zero and no floor loaded; the members' initialisers
// say the rest.
CDungeon::CDungeon() = default;

void CMapData::ClearObjects() {
  objectTypes.clear();
  effectObjects.clear();
  warps.clear();
  stairs.clear();
  battleSpots.clear();
  treasureBoxes.clear();
  doors.clear();
}
