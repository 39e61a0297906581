#include "dungeon/dungeon.h"

// Every map starts empty, the grid zero and no floor loaded; the members' initialisers
// say the rest.
CDungeon::CDungeon() = default;
