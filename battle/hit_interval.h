// How often a member who is not typing strikes on its own: from autoHitsMin hits per
// 7000 ms at level 1 to autoHitsMax at level 20, along one of three curves.
#pragma once

#include "data/player_data.h"

namespace qm {

// The member's interval in milliseconds. An unknown curve keeps `previous`; an interval
// that would be 0 is 1 ms; a member whose rates give no hits at all gets -1 (it never
// strikes on its own).
int HitInterval(const CharacterRecord& member, int previous);

}  // namespace qm
