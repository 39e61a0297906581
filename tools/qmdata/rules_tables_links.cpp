// The rules of the files that name records of the battle tables from outside them: the
// party files (equipment by position, accessories and items by id) and the map objects
// (rewards, and the keys of doors and boxes, which must be key items).
#include <map>

#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

// Lookups built from the equipment, accessory and item tables; a table absent from the tree leaves
// its size 0 or its set empty.
struct Tables {
  size_t sizes[4] = {0, 0, 0, 0};  // weapons, gloves, staves, armour
  std::set<long> accessories;
  std::map<long, long> itemCategory;
  // Set only when Item.csv is found; CheckLinks skips every link rule without it.
  bool present = false;
};

Tables ReadTables(const SourceTree& tree) {
  Tables t;
  const char* const positional[4] = {kWeaponTable.file, kGloveTable.file, kStaffTable.file, kArmorTable.file};
  for (size_t i = 0; i < 4; ++i) {
    const auto it = tree.find(SourcePattern(positional[i]));
    // The line count is the table's size, since these tables are indexed by position.
    if (it != tree.end()) t.sizes[i] = it->second.lines.size();
  }
  const auto acc = tree.find(SourcePattern(kAccessoryTable.file));
  if (acc != tree.end()) t.accessories = ColumnValues(acc->second, kAccessoryTable.Named("id").position);
  const auto items = tree.find(SourcePattern(kItemTable.file));
  if (items != tree.end()) {
    t.present = true;
    constexpr size_t kId = kItemTable.Named("id").position, kCategory = kItemTable.Named("category").position;
    // emplace keeps the first line for a repeated id; later duplicates are ignored here.
    for (const SourceLine& line : items->second.lines) t.itemCategory.emplace(Field(line, kId), Field(line, kCategory));
  }
  return t;
}

const char* const kKindNames[4] = {"weapon", "glove", "staff", "armour"};

// Rows 0 to 2 hold equipment positions in fields 10 to 13 and an accessory id in field 14. Rows 3
// to 6 are one equipment kind each, in pairs led by a position. Row 7 is triples led by an
// accessory id, and row 8 lists item ids. Rows from 9 on are not read.
void CheckPartyFile(const SourceFile& file, const Tables& t, std::vector<Problem>& out) {
  auto problem = [&](const SourceLine& line, const std::string& why) { out.push_back({file.relPath, line.lineNo, why}); };
  auto checkPosition = [&](const SourceLine& line, size_t kind, long position) {
    // A negative position is skipped; a position equal to the table's line count is already past
    // the end, e.g. 5 in a 5-line table.
    if (position >= 0 && static_cast<size_t>(position) >= t.sizes[kind])
      problem(line, std::string(kKindNames[kind]) + " position " + std::to_string(position) + " is past the table");
  };
  for (size_t r = 0; r < file.lines.size() && r < 10; ++r) {
    const SourceLine& line = file.lines[r];
    const size_t n = line.fields.size();
    if (r <= 2) {
      for (size_t kind = 0; kind < 4; ++kind)
        if (10 + kind < n) checkPosition(line, kind, Field(line, 10 + kind));
      // A negative accessory id in field 14 is skipped.
      if (n > 14 && Field(line, 14) >= 0 && t.accessories.count(Field(line, 14)) == 0)
        problem(line, "accessory " + line.fields[14] + " is not in Accessories.csv");
    } else if (r <= 6) {
      // r - 3 maps rows 3..6 to kinds weapon, glove, staff, armour; the pair's second field is not
      // checked.
      for (size_t k = 0; k + 1 < n; k += 2) checkPosition(line, r - 3, Field(line, k));
    } else if (r == 7) {
      for (size_t k = 0; k + 2 < n; k += 3)
        if (t.accessories.count(Field(line, k)) == 0)
          problem(line, "accessory " + line.fields[k] + " is not in Accessories.csv");
    } else if (r == 8) {
      // Empty fields are skipped, so trailing commas do not report an item.
      for (const std::string& id : line.fields)
        if (!id.empty() && t.itemCategory.count(Int(id)) == 0) problem(line, "item " + id + " is not in Item.csv");
    }
  }
}

void CheckMapObjects(const SourceFile& file, const Tables& t, std::vector<Problem>& out) {
  for (const SourceLine& line : file.lines) {
    // Field 2 is the object type; types 7, 8 and 9 carry a key in field 4, and a negative key
    // means none.
    const long type = Field(line, 2);
    auto problem = [&](const std::string& why) { out.push_back({file.relPath, line.lineNo, why}); };
    if ((type == 7 || type == 8 || type == 9) && line.fields.size() > 4) {
      const long key = Field(line, 4);
      const auto it = t.itemCategory.find(key);
      // A key must exist in Item.csv and have category 2; an item of another category is reported
      // too.
      if (key >= 0 && (it == t.itemCategory.end() || it->second != 2))
        problem("key " + std::to_string(key) + " is not a key item (category 2) of Item.csv");
    }
    if (type != 4 && type != 7) continue;
    // Rewards are (selector, id) pairs, from field 4 for type 4 and from field 5 for type 7, whose
    // field 4 holds the key. Selector 0 names an item, 1 an accessory; other selectors are not
    // checked.
    for (size_t k = type == 4 ? 4 : 5; k + 1 < line.fields.size(); k += 2) {
      const long selector = Field(line, k), id = Field(line, k + 1);
      if (selector == 0 && t.itemCategory.count(id) == 0) problem("reward item " + std::to_string(id) + " is not in Item.csv");
      if (selector == 1 && t.accessories.count(id) == 0)
        problem("reward accessory " + std::to_string(id) + " is not in Accessories.csv");
    }
  }
}

void CheckLinks(const SourceTree& tree, std::vector<Problem>& out) {
  const Tables t = ReadTables(tree);
  if (!t.present) return;  // a partial source without the item tables
  for (const auto& [path, file] : tree) {
    // Exact paths, unlike the map objects, which are matched by pattern.
    if (path == "Player/NewPlayer.csv" || path == "Player/TutorialPlayer.csv") CheckPartyFile(file, t, out);
    if (MatchPattern("MapObject/map_object*.txt", path)) CheckMapObjects(file, t, out);
  }
}

}  // namespace

void qmdata::AddTableLinkRules(RuleBook& book) {
  book.trees.push_back({"party files and map objects name equipment, items and keys that exist", CheckLinks});
}
