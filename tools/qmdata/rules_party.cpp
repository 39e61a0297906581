// The rules of the two party files: the form of each record, the equipment convention,
// the accessories' worn marks (the game takes them from the file as they stand), the new
// party's skill key A and the tutorial party's analyse accessory.
#include <map>

#include "tools/qmdata/rule_sets.h"
#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

constexpr size_t kCharacterFields = 25;

// An empty record splits into one empty field; such records 3 to 9 are passed over rather than
// reported.
bool IsEmptyLine(const SourceLine& line) { return line.fields.size() == 1 && line.fields[0].empty(); }

// At least one digit after an optional '-'.
bool IsInteger(const std::string& f) {
  const size_t start = !f.empty() && f[0] == '-' ? 1 : 0;
  return f.size() > start && f.find_first_not_of("0123456789", start) == std::string::npos;
}

// The whole part must itself be an integer, so ".5" fails; a dot needs at least one digit after
// it, with no sign.
bool IsDecimal(const std::string& f) {
  const size_t dot = f.find('.');
  return dot == std::string::npos ? IsInteger(f)
                                  : IsInteger(f.substr(0, dot)) && dot + 1 < f.size() &&
                                        f.find_first_not_of("0123456789", dot + 1) == std::string::npos;
}

bool AllIntegers(const SourceLine& line) {
  for (const std::string& f : line.fields)
    if (!IsInteger(f)) return false;
  return true;
}

void CheckPartyForm(const SourceFile& file, std::vector<Problem>& out) {
  auto bad = [&](const SourceLine* line, const std::string& why) { out.push_back({file.relPath, line ? line->lineNo : 0, why}); };
  if (file.lines.size() < 10) bad(nullptr, std::to_string(file.lines.size()) + " records where 10 belong");
  std::map<long, int> worn;  // accessory id -> members wearing it
  for (size_t r = 0; r < file.lines.size() && r < 10; ++r) {
    const SourceLine& line = file.lines[r];
    const size_t n = line.fields.size();
    // Records 0 to 2 are the three members' character lines.
    if (r <= 2) {
      if (n != kCharacterFields) {
        bad(&line, std::to_string(n) + " fields where a character line has 25");
        continue;
      }
      for (size_t c = 0; c < n; ++c) {
        if (c == 1 || c == 24) continue;  // name and description
        // Columns 15 to 20 may hold fractions; every other column except the name and description
        // must be an integer.
        if (!(c >= 15 && c <= 20 ? IsDecimal(line.fields[c]) : IsInteger(line.fields[c])))
          bad(&line, "column " + std::to_string(c) + " is not " + (c >= 15 && c <= 20 ? "a number" : "an integer"));
      }
      if (Field(line, 0) != static_cast<long>(r)) bad(&line, "member " + std::to_string(r) + " is of kind " + std::to_string(r));
      // Of columns 10 to 12, only the member's own column 10 + r may differ from -1: member 1
      // needs -1 in columns 10 and 12.
      for (size_t slot = 0; slot < 3; ++slot)
        if (slot != r && Field(line, 10 + slot) != -1)
          bad(&line, "member " + std::to_string(r) + " uses only its own slot; column " + std::to_string(10 + slot) + " is -1");
      // Column 14 names the worn accessory, with a negative value for none; worn counts the
      // members that wear each id.
      if (Field(line, 14) >= 0) ++worn[Field(line, 14)];
      continue;
    }
    if (IsEmptyLine(line)) continue;
    if (!AllIntegers(line)) {
      bad(&line, "the record holds integers only");
      continue;
    }
    // Records 3 to 6 hold pairs, record 7 triples and record 9 one number; record 8 is only
    // checked for integers.
    if (r <= 6 && n % 2 != 0) bad(&line, "owned equipment comes in pairs (position, count)");
    if (r == 7 && n % 3 != 0) bad(&line, "owned accessories come in triples (id, count, worn mark)");
    if (r == 9 && n != 1) bad(&line, "the gold record holds one number");
  }
  if (file.lines.size() <= 7) return;
  const SourceLine& accessories = file.lines[7];
  if (IsEmptyLine(accessories)) return;
  // Fields after the last full triple are skipped here; the triple rule above already reports
  // them.
  for (size_t k = 0; k + 2 < accessories.fields.size(); k += 3) {
    const long id = Field(accessories, k), mark = Field(accessories, k + 2);
    // The mark must be 1 when at least one member wears the id and 0 when none does; two members
    // wearing one id still give 1.
    if (mark != (worn.count(id) ? 1 : 0))
      bad(&accessories, "accessory " + std::to_string(id) + " is marked " + std::to_string(mark) + " but " +
                            (worn.count(id) ? "a member wears it" : "no member wears it"));
  }
  // The reverse check: every worn id must appear among the owned triples.
  for (const auto& [id, members] : worn) {
    bool owned = false;
    for (size_t k = 0; k + 2 < accessories.fields.size(); k += 3) owned = owned || Field(accessories, k) == id;
    if (!owned) bad(&accessories, "accessory " + std::to_string(id) + " is worn but not owned");
  }
}

// Returns without a word when the item or accessory table is missing; each party file is checked
// only if it is present.
void CheckPartyItems(const SourceTree& tree, std::vector<Problem>& out) {
  const auto items = tree.find("Battle/Item.csv"), accessories = tree.find("Battle/Accessories.csv");
  const auto party = tree.find("Player/NewPlayer.csv"), tutorial = tree.find("Player/TutorialPlayer.csv");
  if (items == tree.end() || accessories == tree.end()) return;
  if (party != tree.end() && party->second.lines.size() > 8) {
    bool keyA = false;
    // Record 8 lists item ids; one must name an item with column 1 equal to 3 and column 5 equal
    // to 0. Empty ids are skipped.
    for (const std::string& id : party->second.lines[8].fields)
      for (const SourceLine& item : items->second.lines)
        keyA = keyA || (!id.empty() && Field(item, 0) == Int(id) && Field(item, 1) == 3 && Field(item, 5) == 0);
    if (!keyA)
      out.push_back({party->first, party->second.lines[8].lineNo,
                     "the new party owns the skill key of slot 0 (A), so that a loaded game keeps it"});
  }
  if (tutorial != tree.end()) {
    bool analyse = false;
    // Only the three member lines are searched; a worn accessory counts when its column 9 is above
    // 0.
    for (size_t r = 0; r < 3 && r < tutorial->second.lines.size(); ++r)
      for (const SourceLine& a : accessories->second.lines)
        analyse = analyse || (Field(tutorial->second.lines[r], 14) >= 0 && Field(a, 0) == Field(tutorial->second.lines[r], 14) && Field(a, 9) > 0);
    if (!analyse) out.push_back({tutorial->first, 0, "a member of the tutorial party wears the analyse accessory"});
  }
}

}  // namespace

void qmdata::AddPartyFileRules(RuleBook& book) {
  // Both party files get the same form check.
  for (const char* path : {"Player/NewPlayer.csv", "Player/TutorialPlayer.csv"}) {
    book.files.push_back({path, "records 0 to 9 in their form; worn marks agree with the members", CheckPartyForm});
  }
  book.trees.push_back({"the new party owns skill key A; the tutorial party wears the analyse accessory", CheckPartyItems});
}
