// The rules that keep the party's accessories consistent with what the members wear.
#pragma once

struct PlayerData;

// Marks as many owned entries of each accessory as members wear it, keeping marks that
// are still right; an accessory owned twice can so be worn by two members at once.
void MarkWornAccessories(PlayerData& party);

// The analyse command: 1 when a member of the formation wears an accessory of kind 3.
void UpdateAccessoryFlag(PlayerData& party);
