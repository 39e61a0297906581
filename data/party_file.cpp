/*
 * Reads the party file's and the save's lines into PlayerData, and writes a member back in the
 * save layout. ApplyPartyFileRecord dispatches on the line number: 0 to 2 are the members, 3 to 6
 * owned equipment by table position, 7 accessories, 8 items and 9 gold. Character fields go
 * through ApplyField. The runs of stats, growths and auto-hit values use member-pointer tables
 * indexed by their offset in CharacterField, so the enum and the tables must keep the same order.
 */
#include "data/party_file.h"

#include <algorithm>
#include <cmath>

#include "core/parse_int.h"
#include "data/item_db.h"
#include "data/party_bounds.h"
#include "data/party_numbers.h"
#include "data/party_rules.h"
#include "data/table_fields.h"

namespace {

using qm::ParseInt;

// Field numbers of the party file's character line; the save's line has `exp` at 4 and
// the rest one further on.
enum CharacterField {
  // The enum's order is the party file's field order. kCharacterFields, the last entry, counts the
  // fields (25).
  kKind, kName, kMaxHp, kHp, kExpBase, kLevel, kAttack, kMagic, kPhysicalDefence, kMagicDefence,
  kWeapon, kGlove, kStaff, kArmor, kAccessory,
  kHpGrowth, kExpRatio, kAttackGrowth, kMagicGrowth, kPhysicalDefenceGrowth, kMagicDefenceGrowth,
  kAutoHitsMax, kAutoHitsMin, kAutoHitsCurve, kDescription, kCharacterFields
};

// Indexed by field - kHpGrowth, so it must list the growths in the enum's order.
// WriteCharacterLine also writes them in this order.
float CharacterRecord::*const kGrowths[] = {
    &CharacterRecord::hpGrowth,     &CharacterRecord::expRatio,
    &CharacterRecord::attackGrowth, &CharacterRecord::magicGrowth,
    &CharacterRecord::physicalDefenceGrowth, &CharacterRecord::magicDefenceGrowth,
};
// Indexed by field - kMaxHp. The null slot is kExpBase's place, which ApplyField's switch handles
// and returns from before this table is reached.
int CharacterRecord::*const kStats[] = {
    &CharacterRecord::maxHp, &CharacterRecord::hp, nullptr, &CharacterRecord::level, &CharacterRecord::attack,
    &CharacterRecord::magic, &CharacterRecord::physicalDefence, &CharacterRecord::magicDefence,
};
int CharacterRecord::*const kAutoHits[] = {
    &CharacterRecord::autoHitsMax, &CharacterRecord::autoHitsMin, &CharacterRecord::autoHitsCurve};

// NaN, the only value unequal to itself, gives 0. Values beyond int saturate, since casting an
// out-of-range double to int is undefined.
int ClampToInt(double v) {
  if (v != v) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Equipment by position in its full table; below 0 or past the table: none.
template <class Record>
void SetByPosition(const std::string& text, const Record*& slot,
                   const Record* (CItemDb::*get)(int, const Record**) const, const CItemDb& itemDb) {
  const int position = ParseInt(text);
  // For example, -1 or a position past the table leaves the slot empty.
  slot = position < 0 ? nullptr : (itemDb.*get)(position, nullptr);
}

void ApplyField(int field, const std::string& text, PartyLine kind, const CItemDb& itemDb, CharacterRecord& m,
                int& accessoryFlag) {
  switch (field) {
    case kKind: m.kind = ParseInt(text); return;
    case kName: m.name = NameInBounds(text); return;
    case kExpBase:
      m.expBase = ParseInt(text);
      // A new party starts at 0 experience with its first level-up at expBase. A save's line keeps
      // the exp it read at field 4.
      if (kind == PartyLine::kNewParty) {
        m.exp = 0;
        m.levelStartExp = 0;
        m.nextLevelExp = m.expBase;
      }
      return;
    case kWeapon: SetByPosition(text, m.weapon, &CItemDb::GetWeapon, itemDb); return;
    case kGlove: SetByPosition(text, m.glove, &CItemDb::GetGlove, itemDb); return;
    case kStaff: SetByPosition(text, m.staff, &CItemDb::GetStaff, itemDb); return;
    case kArmor: SetByPosition(text, m.armor, &CItemDb::GetArmor, itemDb); return;
    case kAccessory: {
      const int id = ParseInt(text);
      m.accessory = id < 0 ? nullptr : itemDb.FindAccessory(id, nullptr);
      // The flag is only ever set here, never cleared, so one member with an analyse accessory is
      // enough.
      if (m.accessory && m.accessory->analyse > 0) accessoryFlag = 1;
      return;
    }
    case kDescription: m.description = WithLineBreaks(text); return;
    default: break;
  }
  // Fields the switch does not handle map into the three tables by offset. For example, field 17
  // (kAttackGrowth) is kGrowths[2].
  if (field >= kHpGrowth && field <= kMagicDefenceGrowth)
    m.*kGrowths[field - kHpGrowth] = qm::ParseFloat(text);
  else if (field >= kAutoHitsMax && field <= kAutoHitsCurve)
    m.*kAutoHits[field - kAutoHitsMax] = ParseInt(text);
  else if (field >= kMaxHp && field <= kMagicDefence)
    m.*kStats[field - kMaxHp] = ParseInt(text);
}

// Pairs (position, count) of owned equipment.
template <class Record>
void AppendByPosition(const RecordFields& f, std::vector<InventoryEntry>& list,
                      const Record* (CItemDb::*get)(int, const Record**) const, const CItemDb& itemDb) {
  // A trailing position with no count is ignored. A position that finds no record is skipped along
  // with its count.
  for (size_t k = 0; k + 1 < f.size(); k += 2) {
    const int position = ParseInt(f[k]);
    const Record* record = position < 0 ? nullptr : (itemDb.*get)(position, nullptr);
    if (record) list.push_back({record, ParseInt(f[k + 1])});
  }
}

}  // namespace

// Turns the two characters backslash and n into a newline. A backslash that ends the text or is
// followed by another character is kept as it is.
std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Writes each newline as backslash and n so that a description stays on one line of the file, in
// the form WithLineBreaks reads back.
std::string WithEscapedLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// Rounds levelOne × growth^(level − 1) to the nearest integer. Example: 10, 1.1 and level 3 give
// 1.21 × 10 + 0.5 = 12.6, floored to 12.
int GrowStat(int levelOne, float growth, int level) {
  const float m = static_cast<float>(std::pow(static_cast<double>(growth), static_cast<double>(level) - 1.0));
  const float v = static_cast<float>(static_cast<double>(m) * levelOne + 0.5);
  return ClampToInt(std::floor(static_cast<double>(v)));
}

void ApplyCharacterLine(const RecordFields& fields, PartyLine kind, const CItemDb& itemDb, CharacterRecord& member,
                        int& accessoryFlag) {
  const bool save = kind == PartyLine::kSave;
  // Fields past the layout (25, or 26 for a save) are ignored, and a short line leaves the later
  // fields as they were.
  const size_t count = std::min(fields.size(), static_cast<size_t>(kCharacterFields) + (save ? 1 : 0));
  for (size_t i = 0; i < count; ++i) {
    // A save's field 4 is exp, and its later fields shift down by one, so the same ApplyField
    // serves both layouts. For example, save field 5 is expBase.
    if (save && i == 4) {
      member.exp = ParseInt(fields[i]);
      continue;
    }
    ApplyField(static_cast<int>(save && i > 4 ? i - 1 : i), fields[i], kind, itemDb, member, accessoryFlag);
  }
}

RecordFields WriteCharacterLine(const CharacterRecord& m, int index) {
  // Missing equipment is written as -1, which the reader takes as none.
  auto id = [](const InventoryRecord* r) { return std::to_string(r ? r->id : -1); };
  RecordFields f;
  f.reserve(kCharacterFields + 1);
  f.push_back(std::to_string(m.kind));
  f.push_back(m.name);
  f.push_back(std::to_string(m.maxHp));
  f.push_back(std::to_string(m.hp));
  f.push_back(std::to_string(m.exp));
  f.push_back(std::to_string(m.expBase));
  for (int CharacterRecord::*stat : {&CharacterRecord::level, &CharacterRecord::attack, &CharacterRecord::magic,
                                     &CharacterRecord::physicalDefence, &CharacterRecord::magicDefence})
    f.push_back(std::to_string(m.*stat));
  // Each member writes only the slot matching its index: member 0 the weapon, 1 the glove, 2 the
  // staff. The other two slots are written as -1 whatever they hold.
  f.push_back(index == 0 ? id(m.weapon) : "-1");
  f.push_back(index == 1 ? id(m.glove) : "-1");
  f.push_back(index == 2 ? id(m.staff) : "-1");
  f.push_back(id(m.armor));
  f.push_back(std::to_string(m.accessory ? m.accessory->id : -1));
  for (float CharacterRecord::*growth : kGrowths) f.push_back(FormatFactor(m.*growth));
  for (int CharacterRecord::*hits : kAutoHits) f.push_back(std::to_string(m.*hits));
  f.push_back(WithEscapedLineBreaks(m.description));
  return f;
}

void ApplyPartyFileRecord(int number, const RecordFields& f, PartyLine kind, const CItemDb& itemDb, PlayerData& party) {
  switch (number) {
    case 0:
    case 1:
    case 2:
      ApplyCharacterLine(f, kind, itemDb, party.members[number], party.accessoryFlag);
      return;
    case 3: AppendByPosition(f, party.weapons, &CItemDb::GetWeapon, itemDb); return;
    case 4: AppendByPosition(f, party.gloves, &CItemDb::GetGlove, itemDb); return;
    case 5: AppendByPosition(f, party.staves, &CItemDb::GetStaff, itemDb); return;
    case 6: AppendByPosition(f, party.armors, &CItemDb::GetArmor, itemDb); return;
    case 7:
      // Triples of (id, value, value), looked up by id rather than by position. An incomplete
      // trailing triple and unknown ids are skipped.
      for (size_t k = 0; k + 2 < f.size(); k += 3)
        if (const AccessoryRecord* a = itemDb.FindAccessory(ParseInt(f[k]), nullptr))
          party.accessories.push_back({a, ParseInt(f[k + 1]), ParseInt(f[k + 2])});
      return;
    case 8:
      // One entry of count 1 per id, so an item listed twice becomes two entries.
      for (const std::string& id : f)
        if (const ItemRecord* item = itemDb.FindItem(ParseInt(id))) party.items.push_back({item, 1});
      return;
    // f[0] is read with no size check, so this line needs at least one field. The value goes
    // through ClampGold.
    case 9: party.gold = ClampGold(ParseInt(f[0])); return;
    // Line numbers past 9 add nothing.
    default: return;
  }
}
