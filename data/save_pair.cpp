#include "data/save_pair.h"

#include <cerrno>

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

// A rename that fails names the file it could not replace, and why.
bool RenameReported(const std::string& from, const std::string& to) {
  if (qm::RenameFile(from.c_str(), to.c_str())) return true;
  qm::ReportUnwritable(to.c_str(), errno);
  return false;
}

}  // namespace

bool ReplaceSlotPair(const SlotPair& slot, const std::vector<RecordFields>& records, const RecordFields& summary) {
  const std::string saveTemp = qm::ReplacementPath(slot.save.c_str());
  const std::string infoTemp = qm::ReplacementPath(slot.info.c_str());
  // Both files must be able to go into place before either is written: a summary that could
  // not follow its full save would wait, and hold up every later save of the slot.
  const bool savePlaceable = qm::CanBeReplaced(slot.save.c_str());
  const bool infoPlaceable = qm::CanBeReplaced(slot.info.c_str());
  if (!savePlaceable || !infoPlaceable) return false;
  if (!WriteCryptReplacement(saveTemp, records) || !qm::SyncFile(saveTemp.c_str()) ||
      !WriteCryptReplacement(infoTemp, {summary}) || !qm::SyncFile(infoTemp.c_str()) ||
      !RenameReported(saveTemp, slot.save)) {
    DiscardPair(saveTemp, infoTemp);
    return false;
  }
  // The new full save stands from here on; the folder syncs only make it durable.
  qm::SyncFolderOf(slot.save.c_str());
  if (RenameReported(infoTemp, slot.info)) qm::SyncFolderOf(slot.info.c_str());
  return true;
}

std::string FinishSlotReplace(const SlotPair& slot, int* renameError) {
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
  if (!qm::RenameFile(infoTemp.c_str(), slot.info.c_str())) {
    if (renameError) *renameError = errno;
    return infoTemp;
  }
  qm::SyncFolderOf(slot.info.c_str());
  return slot.info;
}
