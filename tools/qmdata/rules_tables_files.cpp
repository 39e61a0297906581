// The rules of each battle table on its own: field counts, number columns, ranges, ids.
#include <cstdint>

#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

// Skill.csv: only whole steps, numbers where numbers belong, and steps the battle can run.
void CheckSkillLine(const SourceFile& file, std::vector<Problem>& out) {
  // A skill line is the fixed columns followed by any number of step groups of `size` fields each.
  const size_t fixed = kSkillTable.columns.size(), size = kSkillTable.group.size();
  for (const SourceLine& line : file.lines) {
    const size_t n = line.fields.size();
    // With f fixed columns and groups of s, a line must have f + k*s fields for some k of at least
    // 1; f + s + 1 fields would leave a partial step and is reported, and the line skips the
    // checks below, which assume whole groups.
    if (n < fixed + size || (n - fixed) % size != 0) {
      out.push_back({file.relPath, line.lineNo,
                     std::to_string(n) + " fields: a skill is id, name, an int and whole steps of " +
                         std::to_string(size) + " fields"});
      continue;
    }
    for (size_t i = fixed; i < n; ++i) {
      // The group column's schema kind decides the parser: number columns go through strtod, so
      // "1.5" passes, while integer columns use strtol, which stops at the '.' and fails.
      const bool isFloat = TextOf(kSkillTable.group[(i - fixed) % size].kind) == ColumnText::kNumber;
      const std::string& f = line.fields[i];
      char* end = nullptr;
      if (isFloat) std::strtod(f.c_str(), &end);
      else std::strtol(f.c_str(), &end, 10);
      // end must reach the string's terminator, so "12a" fails; an empty field is caught
      // separately because the parser would consume nothing and still land on '\0'.
      if (f.empty() || *end != '\0')
        out.push_back({file.relPath, line.lineNo, "column " + std::to_string(i) + " is not a number"});
    }
    // SkillSteps reads every field with strtol, so a number field such as "2.5" is range-checked
    // here as 2.
    for (const SkillStep& s : SkillSteps(line)) {
      if (s.frameCount < 1) out.push_back({file.relPath, line.lineNo, "a step's frameCount is below 1"});
      if (s.duration < 1) out.push_back({file.relPath, line.lineNo, "a step's duration is below 1"});
      if (s.target < 0) out.push_back({file.relPath, line.lineNo, "a step's target is negative"});
    }
  }
}

// Monster%d.csv: full lines, whole skill pairs, a living monster and a skill it can draw.
void CheckMonsterLine(const SourceFile& file, std::vector<Problem>& out) {
  // Monster lines have the same shape as skills: fixed columns, then repeating (skill, weight)
  // groups of `pair` fields.
  const size_t fixed = kMonsterTable.columns.size(), pair = kMonsterTable.group.size();
  constexpr ColumnAt kMaxHp = kMonsterTable.Named("maxHp"), kHp = kMonsterTable.Named("hp");
  constexpr ColumnAt kGoldMax = kMonsterTable.Named("goldMax"), kGoldMin = kMonsterTable.Named("goldMin");
  constexpr ColumnAt kDrawWidth = kMonsterTable.Named("drawWidth"), kDrawHeight = kMonsterTable.Named("drawHeight");
  constexpr ColumnAt kWeight = kMonsterTable.GroupNamed("weight");
  for (const SourceLine& line : file.lines) {
    const size_t n = line.fields.size();
    if (n < fixed + pair || (n - fixed) % pair != 0) {
      out.push_back({file.relPath, line.lineNo,
                     std::to_string(n) + " fields: a monster is " + std::to_string(fixed) +
                         " fields and whole (skill, weight) pairs"});
      continue;
    }
    // The shape test above guarantees the fixed columns exist, so Field's default of 0 is not
    // reached for them.
    if (Field(line, kMaxHp.position) < 1 || Field(line, kHp.position) < 1)
      out.push_back({file.relPath, line.lineNo, "maxHp and hp must be at least 1"});
    // Two conditions give 0 <= goldMin <= goldMax; e.g. min 5, max 3 is reported.
    if (Field(line, kGoldMin.position) < 0 || Field(line, kGoldMax.position) < Field(line, kGoldMin.position))
      out.push_back({file.relPath, line.lineNo, "gold must satisfy 0 <= goldMin <= goldMax"});
    if (Field(line, kDrawWidth.position) < 1 || Field(line, kDrawHeight.position) < 1)
      out.push_back({file.relPath, line.lineNo, "the drawn size must be at least 1 x 1"});
    // Only integer-kind group columns are parsed strictly here; a group column of any other kind
    // is skipped by this loop.
    for (size_t k = fixed; k < n; ++k) {
      if (TextOf(kMonsterTable.group[(k - fixed) % pair].kind) != ColumnText::kInteger) continue;
      char* end = nullptr;
      std::strtol(line.fields[k].c_str(), &end, 10);
      if (line.fields[k].empty() || *end != '\0')
        out.push_back({file.relPath, line.lineNo, "column " + std::to_string(k) + " is not an integer"});
    }
    // Summed in 64 bits. A zero total leaves no weight to draw a skill by: weights 0,0 give 0 and
    // are reported, while -1,2 reports the negative weight yet passes the total at 1.
    int64_t total = 0;
    // Starts at the weight's offset inside the first pair and steps a whole pair at a time, so
    // only weight fields are visited.
    for (size_t k = fixed + kWeight.position; k < n; k += pair) {
      if (Field(line, k) < 0) out.push_back({file.relPath, line.lineNo, "a skill weight is negative"});
      total += Field(line, k);
    }
    if (total <= 0) out.push_back({file.relPath, line.lineNo, "the skill weights add up to no more than 0"});
  }
}

// Item.csv: keys and skill keys are never sold; a skill key names one of the four keys.
void CheckItemLine(const SourceFile& file, std::vector<Problem>& out) {
  constexpr size_t kCategory = kItemTable.Named("category").position, kListed = kItemTable.Named("listed").position;
  constexpr size_t kSlot = kItemTable.Named("skillKeySlot").position;
  constexpr size_t kRecovery = kItemTable.Named("recoveryRate").position;
  for (const SourceLine& line : file.lines) {
    // Field returns 0 for a missing column, so a short line is treated as category 0 and faces the
    // recovery-rate test.
    const long category = Field(line, kCategory);
    // Categories 2 and 3 are keys and skill keys, as the messages say; either one listed in the
    // shop is reported.
    if ((category == 2 || category == 3) && Field(line, kListed) != 0)
      out.push_back({file.relPath, line.lineNo, "keys and skill keys must not be listed in the shop"});
    // The slot picks one of four keys, so only 0..3 is accepted.
    if (category == 3 && (Field(line, kSlot) < 0 || Field(line, kSlot) > 3))
      out.push_back({file.relPath, line.lineNo, "a skill key's slot must be 0..3"});
    if (category == 0 && (Field(line, kRecovery) < 1 || Field(line, kRecovery) > 100))
      out.push_back({file.relPath, line.lineNo, "a healing item's recovery rate must be 1..100"});
  }
}

// Accessories.csv: the analyse mark goes with kind 3, which the battle tests.
void CheckAccessoryLine(const SourceFile& file, std::vector<Problem>& out) {
  // Both positions come from the accessory schema at compile time, so a renamed column fails to
  // build rather than checking the wrong field.
  constexpr size_t kAnalyse = kAccessoryTable.Named("analyse").position, kKind = kAccessoryTable.Named("kind").position;
  for (const SourceLine& line : file.lines)
    if (Field(line, kAnalyse) > 0 && Field(line, kKind) != 3)
      out.push_back({file.relPath, line.lineNo, "an accessory with analyse above 0 must be of kind 3"});
}

// Weapon, glove, staff and armour tables: boxes and battle spots give only items and
// accessories, and the party files start everyone on the shop's gear, so a piece the shop
// does not list would never reach the party.
FileCheck SoldInTheShop(const ColumnAt& listed) {
  // The ColumnAt is copied into the closure, which runs after the caller's argument is gone.
  return [listed](const SourceFile& file, std::vector<Problem>& out) {
    for (const SourceLine& line : file.lines)
      if (Field(line, listed.position) == 0)
        out.push_back({file.relPath, line.lineNo, "not listed in the shop: no box or battle spot gives gear, so nothing gives it"});
  };
}

// An equipment or item table: one column per field, and an id column.
struct FlatTable {
  // The game path from the schema, converted to a source pattern only when registered.
  const char* file;
  size_t fields;
  // Positions of the columns whose schema text is integer, for IntegerColumns.
  std::vector<size_t> integers;
  size_t id;
  // Chooses between IdEqualsPosition and UniqueColumn below; the party files refer to equipment by
  // position, which is why those four tables use it.
  bool byPosition;  // looked up by position (so the id must equal it), else by id
};

template <class Record>
FlatTable Flat(const TableSchema<Record>& table, const ColumnAt& id, bool byPosition) {
  return {table.file, table.columns.size(), Positions(table.columns, ColumnText::kInteger), id.position, byPosition};
}

}  // namespace

// Registers every single-file rule; add converts each game path through SourcePattern so rules
// attach to the source tree's paths.
void qmdata::AddTableFileRules(RuleBook& book) {
  const auto add = [&book](const char* gameFile, const char* what, FileCheck check) {
    book.files.push_back({SourcePattern(gameFile), what, std::move(check)});
  };
  // The sound table's rules: its exact field count, integer id, no repeated key, and a file name
  // that stays in its folder.
  add(kSeTable.file, "two fields", ExactFields(kSeTable.columns.size()));
  add(kSeTable.file, "integer id", IntegerColumns(Positions(kSeTable.columns, ColumnText::kInteger)));
  add(kSeTable.file, "unique id", UniqueColumn(kSeTable.KeyPosition()));
  add(kSeTable.file, "safe file name", SafeFileName(kSeTable.Named("file").position));

  add(kEffectTable.file, "seven fields", ExactFields(kEffectTable.columns.size()));
  add(kEffectTable.file, "integer columns", IntegerColumns(Positions(kEffectTable.columns, ColumnText::kInteger)));
  add(kEffectTable.file, "unique id", UniqueColumn(kEffectTable.KeyPosition()));
  add(kEffectTable.file, "safe file name", SafeFileName(kEffectTable.Named("picture").position));
  // Effect kind is limited to 0..2; kind 0 is the one CheckRole treats as a slash.
  add(kEffectTable.file, "kind", ColumnRange(kEffectTable.Named("kind"), 0, 2));
  add(kEffectTable.file, "columns", ColumnRange(kEffectTable.Named("columns"), 1, 64));
  add(kEffectTable.file, "rows", ColumnRange(kEffectTable.Named("rows"), 1, 64));
  add(kEffectTable.file, "drawn width", ColumnRange(kEffectTable.Named("drawWidth"), 1, 100000));
  add(kEffectTable.file, "drawn height", ColumnRange(kEffectTable.Named("drawHeight"), 1, 100000));

  // Blank lines are reported on their own; CheckSkillLine would otherwise report them as lines
  // with too few fields.
  add(kSkillTable.file, "no blank lines", NoBlankLines());
  add(kSkillTable.file, "whole steps of numbers", CheckSkillLine);
  // Positions only scans the fixed columns, so this covers the id and other fixed integers; step
  // fields are checked in CheckSkillLine.
  add(kSkillTable.file, "integer id", IntegerColumns(Positions(kSkillTable.columns, ColumnText::kInteger)));
  add(kSkillTable.file, "unique id", UniqueColumn(kSkillTable.KeyPosition()));

  // Weapons, gloves, staves and armour are looked up by position; accessories and items by id.
  const FlatTable tables[] = {
      Flat(kWeaponTable, kWeaponTable.Named("id"), true),
      Flat(kGloveTable, kGloveTable.Named("id"), true),
      Flat(kStaffTable, kStaffTable.Named("id"), true),
      Flat(kArmorTable, kArmorTable.Named("id"), true),
      Flat(kAccessoryTable, kAccessoryTable.Named("id"), false),
      Flat(kItemTable, kItemTable.Named("id"), false),
  };
  // Field count and integer checks are added for all six tables before any id rule, and the two
  // loops after it add one id rule per table according to byPosition.
  for (const FlatTable& t : tables) {
    add(t.file, "field count", ExactFields(t.fields));
    add(t.file, "integer columns", IntegerColumns(t.integers));
  }
  for (const FlatTable& t : tables)
    if (t.byPosition) add(t.file, "id equals position", IdEqualsPosition(t.id));
  for (const FlatTable& t : tables)
    if (!t.byPosition) add(t.file, "unique id", UniqueColumn(t.id));
  // Each equipment table must list every record, since SoldInTheShop reports any line whose listed
  // field is 0.
  add(kWeaponTable.file, "sold in the shop", SoldInTheShop(kWeaponTable.Named("listed")));
  add(kGloveTable.file, "sold in the shop", SoldInTheShop(kGloveTable.Named("listed")));
  add(kStaffTable.file, "sold in the shop", SoldInTheShop(kStaffTable.Named("listed")));
  add(kArmorTable.file, "sold in the shop", SoldInTheShop(kArmorTable.Named("listed")));
  add(kWeaponTable.file, "keys per blow", ColumnRange(kWeaponTable.Named("keysPerBlow"), 1, 100));
  add(kArmorTable.file, "wearer", ColumnRange(kArmorTable.Named("wearer"), 0, 3));
  // Item categories run 0..3, the same values CheckItemLine and the map-object key check test.
  add(kItemTable.file, "category", ColumnRange(kItemTable.Named("category"), 0, 3));
  add(kItemTable.file, "keys, skill keys and heals", CheckItemLine);
  add(kAccessoryTable.file, "analyse goes with kind 3", CheckAccessoryLine);

  // The monster file's game path holds "%d", so every rule from here on applies to each floor's
  // table through the '*' pattern.
  add(kMonsterTable.file, "no blank lines", NoBlankLines());
  add(kMonsterTable.file, "full lines, skills it can draw", CheckMonsterLine);
  add(kMonsterTable.file, "integer columns", IntegerColumns(Positions(kMonsterTable.columns, ColumnText::kInteger)));
  // Number-kind fixed columns are checked as numbers, separately from the integer columns.
  add(kMonsterTable.file, "number columns", NumberColumns(Positions(kMonsterTable.columns, ColumnText::kNumber)));
  add(kMonsterTable.file, "safe file name", SafeFileName(kMonsterTable.Named("picture").position));
}
