/*
 * Keeps each owned accessory entry's worn mark in step with how many members wear that accessory,
 * and sets the analyse flag from the formation.
 */
#include "data/accessory_marks.h"

#include "data/player_data.h"

namespace {

// Counts every member whose accessory has this id, whether in the formation or not.
int Wearers(const PlayerData& party, int id) {
  int n = 0;
  for (const CharacterRecord& m : party.members) n += m.accessory != nullptr && m.accessory->id == id ? 1 : 0;
  return n;
}

}  // namespace

void MarkWornAccessories(PlayerData& party) {
  for (std::size_t i = 0; i < party.accessories.size(); ++i) {
    const AccessoryRecord* record = party.accessories[i].record;
    if (record == nullptr) continue;
    // Each id once, at its first entry.
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j)
      seen = party.accessories[j].record != nullptr && party.accessories[j].record->id == record->id;
    if (seen) continue;
    // With three entries of one id, the second already marked and two wearers, pass 0 keeps the
    // second and pass 1 marks the first; the third stays clear.
    int wanted = Wearers(party, record->id);
    // Marks already set stay while wearers remain; then unmarked entries take the rest.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t j = i; j < party.accessories.size(); ++j) {
        AccessoryEntry& entry = party.accessories[j];
        if (entry.record == nullptr || entry.record->id != record->id) continue;
        if (pass == 0 && entry.equipped) {
          // Marks beyond the number of wearers are cleared here.
          entry.equipped = wanted > 0 ? 1 : 0;
          wanted -= entry.equipped;
        } else if (pass == 1 && !entry.equipped && wanted > 0) {
          entry.equipped = 1;
          --wanted;
        }
      }
    }
  }
}

void UpdateAccessoryFlag(PlayerData& party) {
  party.accessoryFlag = 0;
  for (int index : party.formation) {
    // Only formation slots 0 to 2 count, and the first match ends the search.
    if (index < 0 || index > 2) continue;
    const AccessoryRecord* accessory = party.members[index].accessory;
    if (accessory != nullptr && accessory->kind == 3) {
      party.accessoryFlag = 1;
      return;
    }
  }
}
