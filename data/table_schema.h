// The column layout of a table file. A table's schema lists its columns in file order (a
// column's position is its place in the list), each with its name, its kind and the slot
// of the record that the loader stores it into. The loaders read every line through the
// schema, and qmdata checks the same columns through it.
//
//   inline constexpr Column<WeaponRecord> kWeaponColumns[] = {
//       {"id", col::Int<&WeaponRecord::id>},
//       {"skill", col::SkillId<&WeaponRecord::skill>},
//       ...
//   };
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/parse_int.h"
#include "data/se_effect_table.h"
#include "data/table_fields.h"

class CSkillTable;
struct SkillRecord;

enum class ColumnKind {
  kKey,          // the record's id, the key of its table (kept beside the record)
  kInt,          // an int, read as atoi reads it
  kFloat,        // a float, read as atof reads it
  kText,         // text as it stands
  kDescription,  // text whose first backslash-'n' pair becomes a line break
  kPicture,      // a picture's file name: the sprite made from it and its pixel size
  kSound,        // a sound's file name: the sound made from it
  kSkillId,      // a skill id: that skill's record, or null
  kSoundId,      // a sound-effect id: its sound, or -1
  kEffectId,     // an effect id: that effect's record, or null
};

// How a column of each kind is written in the file.
enum class ColumnText { kInteger, kNumber, kText, kFileName };

constexpr ColumnText TextOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::kKey:
    case ColumnKind::kInt:
    case ColumnKind::kSkillId:
    case ColumnKind::kSoundId:
    case ColumnKind::kEffectId: return ColumnText::kInteger;
    case ColumnKind::kFloat: return ColumnText::kNumber;
    case ColumnKind::kText:
    case ColumnKind::kDescription: return ColumnText::kText;
    case ColumnKind::kPicture:
    case ColumnKind::kSound: return ColumnText::kFileName;
  }
  return ColumnText::kText;
}

// What the columns that name other tables' records, or that make pictures and sounds,
// are read against. An absent table gives no record and no sound.
struct TableLinks {
  CSkillTable* skills = nullptr;
  const SeTable* sounds = nullptr;
  EffectTable* effects = nullptr;
  const char* mediaFolder = "";             // the folder that picture and sound names lie in
  int screen = 0;                           // the screen of the pictures' texture filter
  std::vector<int>* madeSprites = nullptr;  // when set, gains every sprite made
};

// Each starts from "nothing", so an id a table lacks never keeps an earlier line's value.
SkillRecord* LinkedSkill(const TableLinks& links, const std::string& text);
int LinkedSound(const TableLinks& links, const std::string& text);
EffectRecord* LinkedEffect(const TableLinks& links, const std::string& text);
void MakePicture(const TableLinks& links, const std::string& name, int* sprite, int* width, int* height);
int MakeSound(const TableLinks& links, const std::string& name);

namespace col {

// Where a column goes: a record member, or element `Index` of a member array. A member
// that is a vector gains each value at its end.
template <ColumnKind Kind, auto Member, int Index = -1>
struct Into {};
// A picture column fills the sprite and its pixel size.
template <auto Sprite, auto Width, auto Height>
struct PictureInto {};
struct KeyOnly {};

template <auto Member, int Index = -1> inline constexpr Into<ColumnKind::kInt, Member, Index> Int{};
template <auto Member, int Index = -1> inline constexpr Into<ColumnKind::kFloat, Member, Index> Float{};
template <auto Member> inline constexpr Into<ColumnKind::kText, Member> Text{};
template <auto Member> inline constexpr Into<ColumnKind::kDescription, Member> Description{};
template <auto Member> inline constexpr Into<ColumnKind::kSound, Member> Sound{};
template <auto Member, int Index = -1> inline constexpr Into<ColumnKind::kSkillId, Member, Index> SkillId{};
template <auto Member> inline constexpr Into<ColumnKind::kSoundId, Member> SoundId{};
template <auto Member> inline constexpr Into<ColumnKind::kEffectId, Member> EffectId{};
template <auto Sprite, auto Width, auto Height> inline constexpr PictureInto<Sprite, Width, Height> Picture{};
inline constexpr KeyOnly Key{};

template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type {};

template <ColumnKind Kind>
auto ValueOf(const std::string& text, const TableLinks& links) {
  if constexpr (Kind == ColumnKind::kInt) return qm::ParseInt(text);
  else if constexpr (Kind == ColumnKind::kFloat) return qm::ParseFloat(text);
  else if constexpr (Kind == ColumnKind::kText) return std::string(text);
  else if constexpr (Kind == ColumnKind::kDescription) return qm::WithFirstLineBreak(text);
  else if constexpr (Kind == ColumnKind::kSound) return MakeSound(links, text);
  else if constexpr (Kind == ColumnKind::kSkillId) return LinkedSkill(links, text);
  else if constexpr (Kind == ColumnKind::kSoundId) return LinkedSound(links, text);
  else if constexpr (Kind == ColumnKind::kEffectId) return LinkedEffect(links, text);
}

template <auto Member, int Index, class Record>
auto& SlotOf(Record& record) {
  if constexpr (Index < 0) return record.*Member;
  else return (record.*Member)[Index];
}

template <class Record, ColumnKind Kind, auto Member, int Index>
void StoreInto(Record& record, const std::string& text, const TableLinks& links) {
  auto& slot = SlotOf<Member, Index>(record);
  using Slot = std::remove_reference_t<decltype(slot)>;
  using Value = decltype(ValueOf<Kind>(text, links));
  if constexpr (IsList<Slot>::value) {
    static_assert(std::is_same_v<typename Slot::value_type, Value>, "the column's kind does not suit its slot");
    slot.push_back(ValueOf<Kind>(text, links));
  } else {
    static_assert(std::is_same_v<Slot, Value>, "the column's kind does not suit its slot");
    slot = ValueOf<Kind>(text, links);
  }
}

template <class Record, auto Sprite, auto Width, auto Height>
void StorePicture(Record& record, const std::string& text, const TableLinks& links) {
  MakePicture(links, text, &(record.*Sprite), &(record.*Width), &(record.*Height));
}

}  // namespace col

template <class Record>
struct Column {
  using Store = void (*)(Record&, const std::string&, const TableLinks&);

  template <ColumnKind Kind, auto Member, int Index>
  constexpr Column(const char* n, col::Into<Kind, Member, Index>)
      : name(n), kind(Kind), store(&col::StoreInto<Record, Kind, Member, Index>) {}
  template <auto Sprite, auto Width, auto Height>
  constexpr Column(const char* n, col::PictureInto<Sprite, Width, Height>)
      : name(n), kind(ColumnKind::kPicture), store(&col::StorePicture<Record, Sprite, Width, Height>) {}
  constexpr Column(const char* n, col::KeyOnly) : name(n), kind(ColumnKind::kKey) {}

  const char* name;
  ColumnKind kind;
  Store store = nullptr;  // none for the key, which the table's loader reads itself
};

// A column found by its name: its position in the line (within its group for a group's
// column), its name and its kind.
struct ColumnAt {
  size_t position;
  const char* name;
  ColumnKind kind;
};

template <class Record>
consteval ColumnAt FindColumn(std::span<const Column<Record>> columns, std::string_view name) {
  for (size_t i = 0; i < columns.size(); ++i)
    if (name == columns[i].name) return {i, columns[i].name, columns[i].kind};
  throw "the table has no column of that name";
}

// A table file: its fixed columns, then optionally a group of columns repeated to the end
// of the line (each group of a record of its own, or of the same record).
template <class Record, class Group = Record>
struct TableSchema {
  const char* file;  // the game's path; "%d" stands for the floor number
  std::span<const Column<Record>> columns;
  std::span<const Column<Group>> group = {};
  size_t needed = 0;  // the fewest fields of a line that gives a record
  ShortLine shortLine = ShortLine::kSkip;

  consteval ColumnAt Named(std::string_view name) const { return FindColumn(columns, name); }
  consteval ColumnAt GroupNamed(std::string_view name) const { return FindColumn(group, name); }
  constexpr size_t KeyPosition() const {
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i].kind == ColumnKind::kKey) return i;
    return columns.size();
  }
};

// Stores the line's fields from position `from` on into `record`, one column each, as far
// as the line goes.
template <class Record>
void ReadColumns(std::span<const Column<Record>> columns, const TableFields& fields, size_t from, Record& record,
                 const TableLinks& links) {
  for (size_t c = 0; c < columns.size() && from + c < fields.size(); ++c)
    if (columns[c].store != nullptr) columns[c].store(record, fields[from + c], links);
}

// The fixed columns into `record`, then each repeated group into `group`, calling `whole`
// after every complete group; the fields of a last, partial group are stored but give no
// call.
template <class Record, class Group, class Whole>
void ReadLine(const TableSchema<Record, Group>& schema, const TableFields& fields, Record& record, Group& group,
              const TableLinks& links, Whole whole) {
  ReadColumns(schema.columns, fields, 0, record, links);
  const size_t size = schema.group.size();
  if (size == 0) return;
  for (size_t at = schema.columns.size(); at < fields.size(); at += size) {
    ReadColumns(schema.group, fields, at, group, links);
    if (at + size <= fields.size()) whole();
  }
}

template <class Record, class Group>
int KeyOf(const TableSchema<Record, Group>& schema, const TableFields& fields) {
  return qm::ParseInt(fields[schema.KeyPosition()]);
}

// Every line of the table's file as a record at the end of `table`, which is emptied first.
// One working record serves every line; a line's fields overwrite it before it is copied.
template <class Record>
void LoadRecords(const TableSchema<Record>& schema, const TableLinks& links, std::vector<Record>& table) {
  table.clear();
  Record working;
  LoadTable(schema.file, schema.needed, schema.shortLine, [&](const TableFields& fields) {
    ReadColumns(schema.columns, fields, 0, working, links);
    table.push_back(working);
  });
}

// Every line of the table's file into the map `table` (emptied first) under its key, as
// `value` makes it from the working record. The first line of an id stays: a later line
// with that id is passed over before any of its columns is read, so it makes no picture
// and no sound.
template <class Map, class Record, class Value>
void LoadKeyed(const TableSchema<Record>& schema, const TableLinks& links, Map& table, Value value) {
  table.clear();
  Record working;
  LoadTable(schema.file, schema.needed, schema.shortLine, [&](const TableFields& fields) {
    const int id = KeyOf(schema, fields);
    if (table.count(id) != 0) return;
    ReadColumns(schema.columns, fields, 0, working, links);
    table.emplace(id, value(working));
  });
}
