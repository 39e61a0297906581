// The plan of the floors (levels, the monsters' HP, the gold and what it buys) is written
// once, in the comments at the head of the floor-0 monster table. The figures of it that the
// tables give stand there in lines of their own, "# plan: <figure> = <whole number>", and
// each is checked here against the tables, so that the plan cannot drift from the shipped
// numbers; a plan line anywhere else is refused, as is a plan without them.
#include <array>
#include <optional>
#include <string_view>

#include "tools/qmdata/rules_tables_common.h"

namespace {

using namespace qmdata;
using namespace qmdata::tables;

constexpr std::string_view kPlanFile = "Battle/Monster0.csv";
constexpr std::string_view kPrefix = "# plan:";

// The price of one of everything on sale, for one table: the shop lists every record with
// `listed` set and sells each once (never what the party owns). None without the table.
template <const auto& kTable>
std::optional<long> ListedPrices(const SourceTree& tree) {
  const auto it = tree.find(SourcePattern(kTable.file));
  if (it == tree.end()) return std::nullopt;
  constexpr size_t kListed = kTable.Named("listed").position;
  constexpr size_t kPrice = kTable.Named("sortKey").position;
  long total = 0;
  for (const SourceLine& line : it->second.lines)
    if (line.fields.size() >= kTable.needed && Int(line.fields[kListed]) != 0) total += Int(line.fields[kPrice]);
  return total;
}

std::optional<long> EverythingOnSale(const SourceTree& tree) {
  const std::optional<long> parts[] = {ListedPrices<kWeaponTable>(tree), ListedPrices<kGloveTable>(tree),
                                       ListedPrices<kStaffTable>(tree), ListedPrices<kArmorTable>(tree),
                                       ListedPrices<kItemTable>(tree)};
  long total = 0;
  for (const std::optional<long>& part : parts) {
    if (!part) return std::nullopt;
    total += *part;
  }
  return total;
}

// The figures a plan line may state, what the tables give for each (none in a tree without
// the tables), and what that is, for the complaint.
struct Figure {
  std::string_view name;
  std::optional<long> (*value)(const SourceTree&);
  std::string_view means;
};

constexpr Figure kFigures[] = {
    {"everything on sale", EverythingOnSale, "the listed prices of Weapon, Glove, Staff, Armor and Item.csv add up to"},
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::optional<long> WholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  long n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

void CheckPlan(const SourceTree& tree, std::vector<Problem>& out) {
  std::array<bool, std::size(kFigures)> stated{};
  const SourceFile* plan = nullptr;
  for (const auto& [path, file] : tree) {
    if (path == kPlanFile) plan = &file;
    for (const CommentLine& comment : file.comments) {
      const std::string_view text = comment.utf8;
      if (!text.starts_with(kPrefix)) continue;
      auto bad = [&](const std::string& why) { out.push_back({path, comment.lineNo, why}); };
      if (path != kPlanFile) {
        bad("a plan line belongs with the plan, in " + std::string(kPlanFile));
        continue;
      }
      const std::string_view body = text.substr(kPrefix.size());
      const size_t equals = body.find('=');
      const std::optional<long> number =
          equals == std::string_view::npos ? std::nullopt : WholeNumber(Trim(body.substr(equals + 1)));
      if (!number) {
        bad("a plan line reads '# plan: <figure> = <whole number>'");
        continue;
      }
      const std::string_view name = Trim(body.substr(0, equals));
      size_t f = 0;
      while (f < std::size(kFigures) && kFigures[f].name != name) ++f;
      if (f == std::size(kFigures)) {
        bad("the plan has no figure '" + std::string(name) + "' that the tables give (everything on sale)");
        continue;
      }
      stated[f] = true;
      const std::optional<long> value = kFigures[f].value(tree);
      if (value && *value != *number)
        bad("the plan says " + std::to_string(*number) + " for " + std::string(name) + ", but " +
            std::string(kFigures[f].means) + " " + std::to_string(*value));
    }
  }
  if (plan == nullptr) return;
  for (size_t f = 0; f < std::size(kFigures); ++f)
    if (!stated[f] && kFigures[f].value(tree))
      out.push_back({plan->relPath, 0,
                     "the plan states no figure for " + std::string(kFigures[f].name) + ": a line '# plan: " +
                         std::string(kFigures[f].name) + " = N'"});
}

}  // namespace

void qmdata::AddPlanRules(RuleBook& book) {
  book.trees.push_back({"the plan's figures in Battle/Monster0.csv ('# plan: everything on sale = N') agree with the tables",
                        CheckPlan});
}
