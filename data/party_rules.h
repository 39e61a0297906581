// The party's rules that the battle, the dungeon, the town and the loaders share: the gold
// and experience limits, the dash bonus of the formation, healing, rising a level, and what a
// load empties.
#pragma once

#include "data/party_bounds.h"
#include "data/player_data.h"

// Gold as a save or party file gives it, kept within 0..kMaxGold.
int ClampGold(int gold);
// The party's gold after `amount` is won, at most kMaxGold.
void AddGold(PlayerData& party, int amount);
// The member's experience after a hit worth `amount`, kept within 0..kMaxExp.
void GainExp(CharacterRecord& member, int amount);

// The bonus of the accessories worn in formation order: the last one above 0 wins; 0 when
// no member wears one. Entries that name no member count for nothing.
int DashBonus(const PlayerData& party);

// HP raised by `ratePercent` of the maximum, never past it.
void Heal(CharacterRecord& member, int ratePercent);

// One level up: the level, the experience thresholds and the five stats, each times its
// growth factor and kept within the members' bounds (HP stays where it is).
void RiseOneLevel(CharacterRecord& member);

// Empties the formation, everything owned and the accessory flag; the members, the gold,
// the skill keys and the deepest floor stay.
void ClearOwned(PlayerData& party);
