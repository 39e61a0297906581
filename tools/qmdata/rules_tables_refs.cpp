// The rules between the battle tables: every id one table names exists in the table it
// points to, each kind of skill suits its users, and each floor has the monsters the
// battles need.
#include <cstdio>
#include <map>

#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

// An exact lookup; paths from SourcePattern work here only when the game path has no "%d".
const SourceFile* Find(const SourceTree& tree, const std::string& path) {
  const auto it = tree.find(path);
  return it == tree.end() ? nullptr : &it->second;
}

// Skill id -> its line, for the files that use skills.
std::map<long, const SourceLine*> SkillLines(const SourceTree& tree) {
  // The pointers point into the tree's lines and stay valid only while the tree lives; for a
  // repeated id the first line wins.
  constexpr size_t kId = kSkillTable.KeyPosition();
  std::map<long, const SourceLine*> lines;
  if (const SourceFile* skills = Find(tree, SourcePattern(kSkillTable.file)))
    for (const SourceLine& line : skills->lines)
      if (kId < line.fields.size()) lines.emplace(Int(line.fields[kId]), &line);
  return lines;
}

// Effect id -> its kind.
std::map<long, long> EffectKinds(const SourceTree& tree) {
  constexpr size_t kId = kEffectTable.KeyPosition(), kKind = kEffectTable.Named("kind").position;
  std::map<long, long> kinds;
  if (const SourceFile* effects = Find(tree, SourcePattern(kEffectTable.file)))
    for (const SourceLine& line : effects->lines)
      if (kKind < line.fields.size()) kinds.emplace(Int(line.fields[kId]), Int(line.fields[kKind]));
  return kinds;
}

// The role a referenced skill plays, and what its steps must then be.
enum class Role { kBlade, kFist, kSpell, kGuard, kMonster };

// Monsters must target places 0..3 with positive power; the four party roles share one set of
// checks (target 4 or more, power 0) and are not told apart here.
void CheckRole(const SourceFile& user, const SourceLine& at, const SourceLine& skill, Role role,
               const std::map<long, long>& kinds, std::vector<Problem>& out) {
  const std::string id = skill.fields[kSkillTable.KeyPosition()];
  auto problem = [&](const std::string& why) { out.push_back({user.relPath, at.lineNo, "skill " + id + ": " + why}); };
  for (const SkillStep& s : SkillSteps(skill)) {
    // Kinds are looked up by effectA only; an unknown effect skips the slash check, since
    // CheckReferences reports it.
    const auto kind = kinds.find(s.effectA);
    if (role == Role::kMonster) {
      if (s.target > 3) problem("a monster's steps must target a place 0..3");
      if (s.powerFull <= 0) problem("a monster's steps must have power above 0");
      continue;
    }
    if (s.target < 4) problem("the party's pictures and guards must target 4 or more (they strike nobody)");
    if (s.powerFull != 0) problem("the party's pictures and guards must have power 0");
    if (kind != kinds.end() && kind->second == 0 && s.frameCount > 8)
      problem("a slash step draws one of 8 directions: frameCount must be 8 or less");
  }
}

// An equipment table's skill and sound columns, and the role its skills play.
struct Use {
  std::string file;
  std::vector<size_t> skillColumns;
  std::vector<size_t> soundColumns;
  Role role;
};

template <class Record>
Use UseOf(const TableSchema<Record>& table, Role role) {
  return {SourcePattern(table.file), KindPositions(table.columns, ColumnKind::kSkillId),
          KindPositions(table.columns, ColumnKind::kSoundId), role};
}

// When SE.csv or Skill.csv is absent the lookups are empty, so every sound or skill reference in
// the tree is reported as missing.
void CheckReferences(const SourceTree& tree, std::vector<Problem>& out) {
  const std::map<long, const SourceLine*> skills = SkillLines(tree);
  const std::map<long, long> kinds = EffectKinds(tree);
  std::set<long> sounds;
  if (const SourceFile* se = Find(tree, SourcePattern(kSeTable.file)))
    sounds = ColumnValues(*se, kSeTable.KeyPosition());

  // Skill steps name effects and sounds.
  if (const SourceFile* file = Find(tree, SourcePattern(kSkillTable.file))) {
    for (const SourceLine& line : file->lines) {
      for (const SkillStep& s : SkillSteps(line)) {
        // Both effects of every step must exist in Effect.csv.
        for (long effect : {s.effectA, s.effectB})
          if (kinds.count(effect) == 0)
            out.push_back({file->relPath, line.lineNo, "effect " + std::to_string(effect) + " is not in Effect.csv"});
        if (sounds.count(s.sound) == 0)
          out.push_back({file->relPath, line.lineNo, "sound " + std::to_string(s.sound) + " is not in SE.csv"});
      }
    }
  }

  const Use uses[] = {
      UseOf(kWeaponTable, Role::kBlade),
      UseOf(kGloveTable, Role::kFist),
      UseOf(kStaffTable, Role::kSpell),
      UseOf(kArmorTable, Role::kGuard),
  };
  // A missing skill is reported at the line that names it, once per reference; a found one has its
  // steps checked against the role of that use.
  auto checkSkill = [&](const SourceFile& file, const SourceLine& line, long id, Role role) {
    const auto it = skills.find(id);
    if (it == skills.end()) {
      out.push_back({file.relPath, line.lineNo, "skill " + std::to_string(id) + " is not in Skill.csv"});
      return;
    }
    CheckRole(file, line, *it->second, role, kinds, out);
  };
  for (const Use& use : uses) {
    const SourceFile* file = Find(tree, use.file);
    if (file == nullptr) continue;
    for (const SourceLine& line : file->lines) {
      // Field gives 0 for a column past a short line, so skill 0 and sound 0 are then looked up.
      for (size_t column : use.skillColumns) checkSkill(*file, line, Field(line, column), use.role);
      for (size_t column : use.soundColumns)
        if (sounds.count(Field(line, column)) == 0)
          out.push_back(
              {file->relPath, line.lineNo, "sound " + std::to_string(Field(line, column)) + " is not in SE.csv"});
    }
  }
  const std::string monsters = SourcePattern(kMonsterTable.file);
  const size_t fixed = kMonsterTable.columns.size(), pair = kMonsterTable.group.size();
  constexpr size_t kSkill = kMonsterTable.GroupNamed("skill").position;
  for (const auto& [path, file] : tree) {
    if (!MatchPattern(monsters, path)) continue;
    // Each monster file's skill ids sit at fixed + kSkill and every pair after it; k stays below
    // the field count, so Int can read the field directly.
    for (const SourceLine& line : file.lines)
      for (size_t k = fixed + kSkill; k < line.fields.size(); k += pair)
        checkSkill(file, line, Int(line.fields[k]), Role::kMonster);
  }
}

// Floors 0 to 4 each have a random-encounter monster; floor 4's first special is the last
// boss, whose picture the last battle's ground also uses; battle spots name specials that exist.
void CheckFloors(const SourceTree& tree, std::vector<Problem>& out) {
  const std::string monsters = SourcePattern(kMonsterTable.file);
  constexpr size_t kSpecial = kMonsterTable.Named("special").position;
  constexpr size_t kPicture = kMonsterTable.Named("picture").position;
  bool anyFloor = false;
  // Any file matching the monster pattern makes the tree a floor set; otherwise the floor checks
  // are skipped.
  for (const auto& entry : tree) anyFloor = anyFloor || MatchPattern(monsters, entry.first);
  if (!anyFloor) return;  // a tree without monster tables (a partial source) is not a floor set
  for (int floor = 0; floor <= 4; ++floor) {
    char gamePath[64];
    // Fills the game path's "%d" with the floor number, so with the header's example path floor 2
    // becomes "Data\Battle\Monster2.csv" and then the source path "Battle/Monster2.csv".
    std::snprintf(gamePath, sizeof gamePath, kMonsterTable.file, floor);
    const std::string path = SourcePattern(gamePath);
    const SourceFile* file = Find(tree, path);
    if (file == nullptr) {
      out.push_back({path, 0, "the floor's monster table is missing"});
      continue;
    }
    size_t random = 0, special = 0;
    const SourceLine* firstSpecial = nullptr;
    for (const SourceLine& line : file->lines) {
      // Special 0 marks a random-encounter monster; specials are counted in file order, which
      // gives the indexes battle spots use.
      if (Field(line, kSpecial) == 0) {
        ++random;
      } else {
        if (firstSpecial == nullptr) firstSpecial = &line;
        ++special;
      }
    }
    if (random == 0) out.push_back({path, 0, "the floor has no random-encounter monster"});
    // Only floor 4's first special is tested; its picture field must be exactly "enemy19.png", and
    // a missing or short line fails too.
    if (floor == 4 && (firstSpecial == nullptr || firstSpecial->fields.size() <= kPicture ||
                       firstSpecial->fields[kPicture] != "enemy19.png"))
      out.push_back({path, 0, "the last boss (floor 4's first special) must be drawn from enemy19.png"});
    const SourceFile* objects = Find(tree, "MapObject/map_object" + std::to_string(floor) + ".txt");
    if (objects == nullptr) continue;
    // Type 4 objects are battle spots; field 3 indexes the floor's specials, so with 3 specials 0,
    // 1 and 2 pass and 3 or -1 are reported.
    for (const SourceLine& line : objects->lines)
      if (line.fields.size() > 3 && Field(line, 2) == 4 &&
          (Field(line, 3) < 0 || static_cast<size_t>(Field(line, 3)) >= special))
        out.push_back({objects->relPath, line.lineNo,
                       "battle spot names special monster " + line.fields[3] + " of " + std::to_string(special)});
  }
}

// The battle's analyse command needs an accessory that gives it.
void CheckAnalyse(const SourceTree& tree, std::vector<Problem>& out) {
  constexpr size_t kKind = kAccessoryTable.Named("kind").position;
  constexpr size_t kAnalyse = kAccessoryTable.Named("analyse").position;
  const SourceFile* file = Find(tree, SourcePattern(kAccessoryTable.file));
  if (file == nullptr) return;
  for (const SourceLine& line : file->lines)
    if (Field(line, kKind) == 3 && Field(line, kAnalyse) > 0) return;
  out.push_back({file->relPath, 0, "no accessory gives the analyse command (kind 3 with analyse above 0)"});
}

}  // namespace

// Registers the cross-table rules as whole-tree checks, since each reads several files.
void qmdata::AddTableReferenceRules(RuleBook& book) {
  book.trees.push_back({"battle tables name records that exist and suit their use", CheckReferences});
  book.trees.push_back({"every floor has its monsters; battle spots name existing specials", CheckFloors});
  book.trees.push_back({"an accessory gives the analyse command", CheckAnalyse});
}
