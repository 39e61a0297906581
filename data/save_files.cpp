#include "data/save_files.h"

#include <cstdio>
#include <cstring>

#include "core/file_refusal.h"
#include "core/format_text.h"
#include "data/crypt_text_file.h"
#include "data/save_pair.h"
#include "data/save_party.h"
#include "platform/file_replace.h"
#include "platform/folder_lock.h"

namespace {

std::string SlotPath(const char* format, int slot) {
  char buffer[kFormatTextSize];
  FormatText(buffer, format, slot);
  return buffer;
}

constexpr char kSaveFolder[] = "Data\\Player";

std::string SavePath(int slot) { return SlotPath("Data\\Player\\Save%d.csv", slot); }
std::string InfoPath(int slot) { return SlotPath("Data\\Player\\SaveInfo%d.csv", slot); }
SlotPair SlotFiles(int slot) { return {SavePath(slot), InfoPath(slot)}; }

// Whether a game path is one of the temporary files of a slot's pair.
bool IsSlotReplacement(const std::string& path) {
  for (int slot = 0; slot < kSaveSlots; ++slot)
    if (path == qm::ReplacementPath(SavePath(slot).c_str()) || path == qm::ReplacementPath(InfoPath(slot).c_str()))
      return true;
  return false;
}

// Finishes each slot's cut replace, giving each slot's summary path as FinishSlotReplace does,
// and removes the other temporary files of the save folder.
void FinishSaveReplaces(std::string* summaries) {
  for (int slot = 0; slot < kSaveSlots; ++slot) summaries[slot] = FinishSlotReplace(SlotFiles(slot));
  for (const std::string& path : qm::ReplacementsIn(kSaveFolder))
    if (!IsSlotReplacement(path)) qm::DiscardReplacement(path.c_str());
}

// The summary read from `path`. An absent one is an empty slot, not a refused file.
SaveSlotInfo ReadSummary(const std::string& path) {
  std::optional<qm::FileRefusal> refusal;
  SaveSlotInfo info = ReadSaveSummary(path, refusal);
  if (refusal && *refusal != qm::FileRefusal::kMissing) qm::ReportRefusedFile(path.c_str(), *refusal);
  return info;
}

}  // namespace

void ReadSaveSlotInfos(std::vector<SaveSlotInfo>* out) {
  if (!out) return;
  out->clear();
  const qm::FolderLock lock(kSaveFolder);  // another game saving into the folder finishes first
  std::string summaries[kSaveSlots];
  if (lock.HeldByAnother()) {
    // Its files are the other game's to finish: the summaries are read as they stand.
    for (int slot = 0; slot < kSaveSlots; ++slot) summaries[slot] = InfoPath(slot);
  } else {
    FinishSaveReplaces(summaries);
  }
  for (int slot = 0; slot < kSaveSlots; ++slot) out->push_back(ReadSummary(summaries[slot]));
}

bool WriteSaveSlot(int slot, const std::vector<RecordFields>& records, const RecordFields& summary) {
  if (slot < 0 || slot >= kSaveSlots) return false;
  const SlotPair files = SlotFiles(slot);
  // Another game's save into the folder, or its repair of the slots, finishes first; one that
  // keeps the folder past the lock's wait refuses the save.
  const qm::FolderLock lock(kSaveFolder);
  if (lock.HeldByAnother()) {
    std::fprintf(stderr, "QuillmarchV2: %s: held by another game\n", kSaveFolder);
    return false;
  }
  // A summary still waiting to follow its full save would be lost under a new replace.
  int renameError = 0;
  const std::string waiting = FinishSlotReplace(files, &renameError);
  if (waiting != files.info) {
    std::fprintf(stderr, "QuillmarchV2: %s: waits to replace %s: %s\n", waiting.c_str(), files.info.c_str(),
                 std::strerror(renameError));
    return false;
  }
  return ReplaceSlotPair(files, records, summary);
}

bool SlotHoldsSave(int slot) { return slot >= 0 && slot < kSaveSlots && qm::FileExists(SavePath(slot).c_str()); }

bool ReadSaveRecords(int slot, std::vector<RecordFields>& records) {
  records.clear();
  if (slot < 0 || slot >= kSaveSlots) return false;
  const std::string path = SavePath(slot);
  CCryptTextFile file;
  file.Load(path.c_str());
  if (!file.is_open()) {
    file.ReportRefusal();
    return false;
  }
  RecordFields* fields = nullptr;
  while (file.ReadRecord(&fields) == 0) records.push_back(*fields);
  file.Close();
  if (IsWholeSave(records)) return true;
  if (file.Refusal())
    file.ReportRefusal();
  else
    qm::ReportRefusedFile(path.c_str(), qm::FileRefusal::kUnreadable);
  return false;
}
