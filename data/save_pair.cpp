#include "data/save_pair.h"

#include "core/file_refusal.h"
#include "data/crypt_file_replace.h"
#include "data/save_summary.h"
#include "platform/file_replace.h"

namespace {

// The summary's temporary file goes first: left alone, it would read as a replace cut
// between the renames. So the full save's goes only once the summary's is gone, or when what
// stands there is a folder, which never follows a full save.
void DiscardPair(const std::string& saveTemp, const std::string& infoTemp) {
  if (qm::DiscardReplacement(infoTemp.c_str()) || qm::IsFolder(infoTemp.c_str()))
    qm::DiscardReplacement(saveTemp.c_str());
}

// What keeps the summary's temporary file from being a whole summary of the game's writing;
// nothing when it is one.
std::optional<qm::FileRefusal> SummaryRefusal(const std::string& infoTemp) {
  if (!qm::IsPlainFile(infoTemp.c_str())) return qm::FileRefusal::kUnreadable;
  std::optional<qm::FileRefusal> refusal;
  ReadSaveSummary(infoTemp, refusal);
  return refusal;
}

}  // namespace

bool ReplaceSlotPair(const SlotPair& slot, const std::vector<RecordFields>& records, const RecordFields& summary) {
  const std::string saveTemp = qm::ReplacementPath(slot.save.c_str());
  const std::string infoTemp = qm::ReplacementPath(slot.info.c_str());
  if (!WriteCryptReplacement(saveTemp, records) || !qm::SyncFile(saveTemp.c_str()) ||
      !WriteCryptReplacement(infoTemp, {summary}) || !qm::SyncFile(infoTemp.c_str()) ||
      !qm::RenameFile(saveTemp.c_str(), slot.save.c_str())) {
    DiscardPair(saveTemp, infoTemp);
    return false;
  }
  // The new full save stands from here on; the folder syncs only make it durable.
  qm::SyncFolderOf(slot.save.c_str());
  if (qm::RenameFile(infoTemp.c_str(), slot.info.c_str())) qm::SyncFolderOf(slot.info.c_str());
  return true;
}

std::string FinishSlotReplace(const SlotPair& slot) {
  const std::string saveTemp = qm::ReplacementPath(slot.save.c_str());
  const std::string infoTemp = qm::ReplacementPath(slot.info.c_str());
  if (!qm::FileExists(infoTemp.c_str())) {
    qm::DiscardReplacement(saveTemp.c_str());
    return slot.info;
  }
  if (qm::FileExists(saveTemp.c_str())) {
    DiscardPair(saveTemp, infoTemp);
    return slot.info;
  }
  // Alone, it follows its full save only when it is a whole summary; anything else was never
  // one (random bytes, a link, a folder), and the old pair stands.
  if (const std::optional<qm::FileRefusal> refusal = SummaryRefusal(infoTemp)) {
    qm::ReportRefusedFile(infoTemp.c_str(), *refusal);
    qm::DiscardReplacement(infoTemp.c_str());
    return slot.info;
  }
  if (!qm::RenameFile(infoTemp.c_str(), slot.info.c_str())) return infoTemp;
  qm::SyncFolderOf(slot.info.c_str());
  return slot.info;
}
