// The ranges the game's rules keep the party's numbers in, so that no sum or product of the
// battle, the inn or the town leaves an int, and the length of a member's name. A member read
// from a party or save file is brought into them, whatever the file says.
#pragma once

#include <string>

#include "data/player_data.h"

constexpr int kMaxGold = 99999;
// Experience is kept this far below the int limit: room for what any battle adds.
constexpr int kMaxExp = 999999999;
// A level no experience series of the game comes near; a series that never grows (a ratio
// below 1, a step of 0) stops here.
constexpr int kMaxLevel = 999;
// Maximum HP, attack, magic and both defences: over ten times the HP that the shipped growth
// gives at its highest level, and the battle's blows (stat plus gear, times three or a rate,
// times the keys of a blow) stay far inside an int.
constexpr int kMaxStat = 9999999;

// The most bytes a member's name holds, as the name entry allows: eight two-byte characters.
constexpr int kMaxNameBytes = 16;

// The name (CP932) cut to kMaxNameBytes, never inside a two-byte character.
std::string NameInBounds(const std::string& name);

// The highest level the member's experience series reaches: the last level that begins at
// an experience within kMaxExp (1 at least, kMaxLevel at most), with the ratio read at the
// precision the save writes it.
int HighestLevel(const CharacterRecord& member);

// Level 1 to HighestLevel, maxHp 1 to kMaxStat, 0 <= hp <= maxHp, exp 0 to kMaxExp, and
// attack, magic and both defences 0 to kMaxStat. The thresholds are left to the caller.
void KeepMemberInBounds(CharacterRecord& member);
