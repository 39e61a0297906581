/*
 * Converts the party between PlayerData and the save's records. Records 0 to 2 hold the members'
 * character lines, 3 to 9 the owned lists and keys, 10 the gold, 11 the formation, 32 the deepest
 * floor and 33 the key guide's switch. The records in between belong to the floors' progress and
 * are written here as empty lines. IsWholeSave checks the shape before ApplySaveParty reads.
 * ApplySaveParty appends to the owned lists and the formation, so its caller empties them first.
 */
#include "data/save_party.h"

#include <algorithm>
#include <cstdlib>

#include "core/parse_int.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "data/party_rules.h"
#include "data/save_progress.h"
#include "data/sort_orders.h"

namespace {

using qm::ParseInt;

constexpr int kCharacterFields = 26;

// A list written empty reads back as one empty field, which is the form Closed gives it.
bool IsEmptyRecord(const RecordFields& f) { return f.size() == 1 && f[0].empty(); }

bool IsInteger(const std::string& s) {
  // An optional leading minus, then at least one digit; an empty string and a lone "-" are not
  // integers. The range is not checked here.
  size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  return s.find_first_not_of("0123456789", i) == std::string::npos;
}

bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  // Any text that strtod consumes in full counts as a number, so decimals such as "1.2500" pass
  // where IsInteger would fail.
  std::strtod(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Every field an integer, or the empty line of an empty list.
bool IsIntegerList(const RecordFields& f) {
  return IsEmptyRecord(f) || std::all_of(f.begin(), f.end(), IsInteger);
}

bool IsCharacterLine(const RecordFields& f) {
  // Fields past the 26th are allowed and go unchecked.
  if (f.size() < static_cast<size_t>(kCharacterFields)) return false;
  for (int i = 0; i < kCharacterFields; ++i) {
    if (i == 1 || i == 25) continue;  // name and description
    // Fields 16 to 21 may be decimal numbers; every other checked field must be an integer.
    if (!(i >= 16 && i <= 21 ? IsNumber(f[i]) : IsInteger(f[i]))) return false;
  }
  return true;
}

template <class Record>
void AppendOwned(RecordFields& f, const std::vector<Record>& list) {
  for (const Record& entry : list) {
    // Each entry is written as its id followed by a count of 1. An entry without a record writes
    // the id -1.
    f.push_back(std::to_string(entry.record ? entry.record->id : -1));
    f.push_back("1");
  }
}

// A list record: the empty line when the list is empty.
RecordFields Closed(RecordFields f) {
  // An empty list becomes one empty field, so the record still has its line and IsEmptyRecord
  // recognises it on reading.
  if (f.empty()) f.emplace_back();
  return f;
}

template <class Record>
void ReadByPosition(const RecordFields& f, std::vector<InventoryEntry>& list,
                    const Record* (CItemDb::*get)(int, const Record**) const, const CItemDb& itemDb) {
  if (IsEmptyRecord(f)) return;
  // Fields pair up as number and count, and an odd trailing field is ignored. A negative number is
  // skipped without a lookup, as is one for which the database's getter returns null.
  for (size_t k = 0; k + 1 < f.size(); k += 2) {
    const int position = ParseInt(f[k]);
    if (const Record* record = position < 0 ? nullptr : (itemDb.*get)(position, nullptr))
      list.push_back({record, ParseInt(f[k + 1])});
  }
}

}  // namespace

bool IsWholeSave(const std::vector<RecordFields>& records) {
  // A whole save has more records than kSaveRecords, and its last record is an empty line. A file
  // cut short loses that closing line and is refused.
  if (records.size() <= static_cast<size_t>(kSaveRecords) || !IsEmptyRecord(records.back())) return false;
  for (int r = 0; r < kSaveRecords; ++r) {
    const RecordFields& f = records[r];
    if (r <= 2) {
      if (!IsCharacterLine(f)) return false;
    } else if (r == 10 || r == 32 || r == 33) {
      // The gold, deepest-floor and key-guide records accept an empty first field or an integer
      // one.
      if (!f[0].empty() && !IsInteger(f[0])) return false;
    } else if (!IsIntegerList(f)) {
      return false;
    }
  }
  return true;
}

std::vector<RecordFields> WriteSaveParty(const PlayerData& party, bool showHelp) {
  std::vector<RecordFields> records(kSaveRecords);
  for (int i = 0; i < 3; ++i) records[i] = WriteCharacterLine(party.members[i], i);
  RecordFields owned[4];
  AppendOwned(owned[0], party.weapons);
  AppendOwned(owned[1], party.gloves);
  AppendOwned(owned[2], party.staves);
  AppendOwned(owned[3], party.armors);
  for (int i = 0; i < 4; ++i) records[3 + i] = Closed(owned[i]);
  RecordFields accessories, items, keys, formation;
  AppendOwned(accessories, party.accessories);
  AppendOwned(items, party.items);
  std::vector<int> keyIds;  // in order of id, so that the same party always reads the same
  // A null record falls back to the map's key for the id.
  for (const auto& [id, record] : party.keys) keyIds.push_back(record ? record->id : id);
  std::sort(keyIds.begin(), keyIds.end());
  for (int id : keyIds) keys.push_back(std::to_string(id));
  for (int member : party.formation) formation.push_back(std::to_string(member));
  records[7] = Closed(accessories);
  records[8] = Closed(items);
  records[9] = Closed(keys);
  records[10] = {std::to_string(party.gold)};
  records[11] = Closed(formation);
  // The progress records are left as empty lines here.
  for (int r = kFirstProgressRecord; r < kFirstProgressRecord + kProgressRecords; ++r) records[r] = {std::string()};
  records[32] = {std::to_string(party.deepestFloor)};
  records[33] = {showHelp ? "1" : "0"};
  return records;
}

void ApplySaveParty(const std::vector<RecordFields>& records, const CItemDb& itemDb, PlayerData& party,
                    bool& showHelp) {
  // Records past kSaveRecords, the closing empty line among them, are ignored; a shorter list sets
  // only the records it holds.
  const size_t count = std::min(records.size(), static_cast<size_t>(kSaveRecords));
  for (size_t r = 0; r < count; ++r) {
    const RecordFields& f = records[r];
    switch (r) {
      case 0:
      case 1:
      case 2:
        // All three members share party.accessoryFlag, so one worn accessory with an analyse value
        // is enough to set it.
        ApplyCharacterLine(f, PartyLine::kSave, itemDb, party.members[r], party.accessoryFlag);
        break;
      case 3: ReadByPosition(f, party.weapons, &CItemDb::GetWeapon, itemDb); break;
      case 4: ReadByPosition(f, party.gloves, &CItemDb::GetGlove, itemDb); break;
      case 5: ReadByPosition(f, party.staves, &CItemDb::GetStaff, itemDb); break;
      case 6: ReadByPosition(f, party.armors, &CItemDb::GetArmor, itemDb); break;
      case 7:
        // The equipped mark comes from the members' accessories, which records 0 to 2 have already
        // set by this point.
        for (size_t k = 0; !IsEmptyRecord(f) && k + 1 < f.size(); k += 2) {
          const int id = ParseInt(f[k]);
          const AccessoryRecord* a = itemDb.FindAccessory(id, nullptr);
          if (!a) continue;
          int equipped = 0;
          for (const CharacterRecord& m : party.members)
            if (m.accessory && m.accessory->id == id) equipped = 1;
          party.accessories.push_back({a, ParseInt(f[k + 1]), equipped});
        }
        break;
      case 8:
        for (size_t k = 0; !IsEmptyRecord(f) && k + 1 < f.size(); k += 2) {
          const ItemRecord* item = itemDb.FindItem(ParseInt(f[k]));
          if (!item) continue;
          party.items.push_back({item, ParseInt(f[k + 1])});
          // Only a category-3 item with a slot in 0..3 unlocks that skill key; slot 0 is set below
          // in any case.
          if (item->category == 3 && item->skillKeySlot >= 0 && item->skillKeySlot <= 3)
            party.skillKeys[item->skillKeySlot] = true;
        }
        break;
      case 9:
        for (const std::string& field : f) {
          if (field.empty()) continue;
          const int id = ParseInt(field);
          // emplace keeps the first entry when an id repeats, and ids the database does not know
          // are dropped.
          if (const ItemRecord* item = itemDb.FindItem(id)) party.keys.emplace(id, item);
        }
        break;
      case 10: party.gold = ClampGold(ParseInt(f[0])); break;
      case 11:
        for (const std::string& field : f) {
          // The formation takes at most three members, each of 0..2 once. Example: "2,2,0,1,1"
          // gives 2, 0, 1, and memberFlags marks those three.
          if (field.empty() || party.formation.size() >= 3) continue;
          const int member = ParseInt(field);
          if (member < 0 || member > 2 ||
              std::find(party.formation.begin(), party.formation.end(), member) != party.formation.end())
            continue;
          party.formation.push_back(member);
          party.memberFlags[member] = 1;
        }
        break;
      // The deepest floor read is kept within 1..4.
      case 32: party.deepestFloor = std::clamp(ParseInt(f[0]), 1, 4); break;
      case 33: showHelp = ParseInt(f[0]) != 0; break;
      default: break;  // the floors' progress
    }
  }
  // Skill key A is unlocked after every load, whatever the items.
  party.skillKeys[0] = true;
  if (party.accessories.size() > 1)
    std::sort(party.accessories.begin(), party.accessories.end(), AccessoryEntryGreater);
  for (CharacterRecord& m : party.members) {
    KeepMemberInBounds(m);
    // The thresholds are recomputed last, after the member is kept in bounds, from the level and
    // experience fields of its character line.
    m.UpdateExpThresholds();
  }
}
