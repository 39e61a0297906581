#include "data/save_summary.h"

#include <algorithm>
#include <ctime>

#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "data/party_bounds.h"
#include "data/player_data.h"

namespace {

constexpr std::size_t kSummaryValues = 7;

// What each value may be, so that it fills its column of the slot table as a saved one does:
// a four-digit year, a date and a time of day, and a level within the members' bounds.
struct Range {
  int low, high;
};
constexpr Range kRanges[kSummaryValues] = {{1, 9999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 60}, {1, kMaxLevel}};

}  // namespace

std::vector<std::string> WriteSaveSummary(const PlayerData& party) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  int level = party.members[0].level;
  for (const CharacterRecord& m : party.members) level = std::max(level, m.level);
  const int values[kSummaryValues] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min,         local.tm_sec,     level};
  std::vector<std::string> f;
  for (int v : values) f.push_back(std::to_string(v));
  return f;
}

SaveSlotInfo ReadSaveSummary(const std::string& path, std::optional<qm::FileRefusal>& refusal) {
  SaveSlotInfo info;
  CCryptTextFile file;
  file.Load(path.c_str());
  std::vector<std::string>* fields = nullptr;
  if (file.is_open() && file.ReadRecord(&fields) == 0)
    for (const std::string& field : *fields) info.push_back(qm::ParseInt(field));
  file.Close();
  refusal = file.Refusal();
  if (info.size() != kSummaryValues) {
    if (!refusal) refusal = qm::FileRefusal::kUnreadable;
    info.clear();
  }
  for (std::size_t i = 0; i < info.size(); ++i) info[i] = std::clamp(info[i], kRanges[i].low, kRanges[i].high);
  return info;
}
