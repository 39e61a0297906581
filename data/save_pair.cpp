#include "data/save_pair.h"

#include "data/crypt_file_replace.h"
#include "platform/file_replace.h"

namespace {

// The summary's temporary file goes first: left alone, it would read as a replace cut
// between the renames. So the full save's goes only once the summary's is gone.
void DiscardPair(const std::string& saveTemp, const std::string& infoTemp) {
  if (qm::DiscardReplacement(infoTemp.c_str())) qm::DiscardReplacement(saveTemp.c_str());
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
  if (!qm::RenameFile(infoTemp.c_str(), slot.info.c_str())) return infoTemp;
  qm::SyncFolderOf(slot.info.c_str());
  return slot.info;
}
