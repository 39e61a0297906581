/*
 * Turns each floor's progress maps into the save's records 12 to 31 and back, one record per kind
 * and floor, with each entry flattened into its kind's fixed group of integer fields. ForEachKind
 * walks the five kinds, giving each its block index, a lambda that picks its map out of
 * FloorProgress, and its field group. Write and Read move each field through the Get and Set
 * overloads by its Part, so one group list drives both directions. Writing sorts the entries by
 * cell key, so the same progress always gives the same records.
 */
#include "data/save_progress.h"

#include <algorithm>

#include "core/parse_int.h"

namespace {

using Record = std::vector<std::string>;

// The field groups: warps (seen, x, y), battle spots (done, seen, x, y), stairs (seen, x,
// y, extra), boxes and doors (seen, extra, done, x, y).
enum Part { kSeen, kDone, kX, kY, kExtra };
// Each group gives the order of an entry's fields within the record, and Read uses the same list,
// so reordering a group changes the save's layout.
const std::vector<Part> kWarpGroup = {kSeen, kX, kY};
const std::vector<Part> kSpotGroup = {kDone, kSeen, kX, kY};
const std::vector<Part> kStairsGroup = {kSeen, kX, kY, kExtra};
const std::vector<Part> kOpenableGroup = {kSeen, kExtra, kDone, kX, kY};

// A plain entry has no extra field, so kExtra reads as 0 here.
int Get(const ProgressEntry& e, Part p) {
  switch (p) {
    case kSeen: return e.seen ? 1 : 0;
    case kDone: return e.done ? 1 : 0;
    case kX: return e.x;
    case kY: return e.y;
    default: return 0;
  }
}
// An extended entry answers kExtra itself and hands the other parts to the plain overload through
// a temporary copy of its base fields.
int Get(const ProgressEntryEx& e, Part p) { return p == kExtra ? e.extra : Get(ProgressEntry{e.x, e.y, e.seen, e.done}, p); }

// Any nonzero value sets a flag, so a saved 2 reads back as true; kExtra is dropped for a plain
// entry.
void Set(ProgressEntry& e, Part p, int v) {
  switch (p) {
    case kSeen: e.seen = v != 0; break;
    case kDone: e.done = v != 0; break;
    case kX: e.x = v; break;
    case kY: e.y = v; break;
    default: break;
  }
}
// The part is applied to a plain copy of the base fields, and then all four are copied back into
// the extended entry.
void Set(ProgressEntryEx& e, Part p, int v) {
  if (p == kExtra) {
    e.extra = v;
    return;
  }
  ProgressEntry base{e.x, e.y, e.seen, e.done};
  Set(base, p, v);
  e.x = base.x;
  e.y = base.y;
  e.seen = base.seen;
  e.done = base.done;
}

// Entries in the order of their cells, so that the same progress always reads the same.
template <class Entry>
Record Write(const CellMap<Entry>& progress, const std::vector<Part>& group) {
  // Pointers to the map's entries let them be sorted by cell key without copying the entries.
  std::vector<const std::pair<const int, Entry>*> entries;
  entries.reserve(progress.size());
  for (const auto& entry : progress) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
  Record f;
  for (const auto* entry : entries)
    for (Part p : group) f.push_back(std::to_string(Get(entry->second, p)));
  // An empty map still writes one empty field, which Read takes as no entries.
  if (f.empty()) f.emplace_back();
  return f;
}

// Reads consecutive whole groups: with a 3-field group and 7 fields, k takes 0 and 3, and the
// seventh field is left over.
template <class Entry>
void Read(const Record& f, const std::vector<Part>& group, CellMap<Entry>& progress) {
  // The single empty field that Write leaves for an empty map adds nothing.
  if (f.size() == 1 && f[0].empty()) return;
  for (size_t k = 0; k + group.size() <= f.size(); k += group.size()) {
    Entry e;
    for (size_t i = 0; i < group.size(); ++i) Set(e, group[i], qm::ParseInt(f[k + i]));
    // The key comes from the x and y just set; emplace keeps an entry already at that cell, so a
    // repeated cell is ignored.
    progress.emplace(CellKey(e.x, e.y), e);
  }
}

// Each kind's block of four records, one per floor, in the save's order.
template <class Visit>
void ForEachKind(Visit visit) {
  // The first argument is the kind's block, which starts at kFirstProgressRecord + kind *
  // kDungeonFloors and holds one record per floor.
  visit(0, [](auto& m) -> auto& { return m.warpProgress; }, kWarpGroup);
  visit(1, [](auto& m) -> auto& { return m.spotProgress; }, kSpotGroup);
  visit(2, [](auto& m) -> auto& { return m.stairsProgress; }, kStairsGroup);
  visit(3, [](auto& m) -> auto& { return m.treasureProgress; }, kOpenableGroup);
  visit(4, [](auto& m) -> auto& { return m.doorProgress; }, kOpenableGroup);
}

}  // namespace

void WriteProgressRecords(const FloorProgress& progress, std::vector<Record>& records) {
  // A record list too short for all twenty progress records is left untouched rather than written
  // past its end.
  if (records.size() < static_cast<size_t>(kFirstProgressRecord + kProgressRecords)) return;
  ForEachKind([&](int kind, auto maps, const std::vector<Part>& group) {
    // Floor f of kind k goes to record 12 + 4k + f - 1; for example, stairs (kind 2) on floor 3
    // land in record 22.
    for (int floor = 1; floor <= kDungeonFloors; ++floor)
      records[kFirstProgressRecord + kind * kDungeonFloors + floor - 1] = Write(maps(progress)[ProgressIndex(floor)], group);
  });
}

void ReadProgressRecords(const std::vector<Record>& records, FloorProgress& progress) {
  ForEachKind([&](int kind, auto maps, const std::vector<Part>& group) {
    for (int floor = 1; floor <= kDungeonFloors; ++floor) {
      const size_t r = kFirstProgressRecord + kind * kDungeonFloors + floor - 1;
      // A record past the end leaves that floor's map as it was, so a short save is read as far as
      // it goes.
      if (r < records.size()) Read(records[r], group, maps(progress)[ProgressIndex(floor)]);
    }
  });
}
