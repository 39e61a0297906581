// Replacing a file whole: the new contents go to a temporary file beside it, which is
// synced to the disk and renamed over the old one, so that a crash or a failure leaves
// either the old file or the new one, never a part of either. The single steps are here
// too, for a caller that replaces several files as one.
#pragma once

#include <string>
#include <vector>

namespace qm {

// The game path of the temporary file that will replace `gamePath` (in the same folder).
std::string ReplacementPath(const char* gamePath);
// Whether a game path names a temporary file of ReplacementPath.
bool IsReplacementPath(const std::string& gamePath);

// Syncs the finished temporary file, renames it over `gamePath` and syncs the folder.
// True once the new file is in place: a folder sync that fails after the rename no longer
// changes which file is there. On an earlier failure the temporary file is removed, the
// old file is left as it was, and false is returned.
bool CommitReplacement(const char* tempGamePath, const char* gamePath);

// Writes `bytes` as the new temporary file `tempGamePath`. Whatever stands at its name (a file
// left over, a link) is removed first, and the file is created afresh without following a
// link (O_CREAT | O_EXCL | O_NOFOLLOW), so that nothing outside the file is ever written.
// False when something at its name cannot be removed, or the file cannot be made or written
// whole; the first two say why on stderr ("QuillmarchV2: <path>: cannot be written: <why>").
bool WriteReplacement(const char* tempGamePath, const std::string& bytes);

// Whether a file renamed to `gamePath` can take its place: not when a folder stands there,
// which a rename never puts a file over. False says so on stderr, as WriteReplacement does.
bool CanBeReplaced(const char* gamePath);

// Writes "QuillmarchV2: <path>: cannot be written: <why>" for a file that could not be put in
// place, `error` the errno value that says why.
void ReportUnwritable(const char* gamePath, int error);

// The steps of CommitReplacement, each true when it succeeded (else errno says why).
bool SyncFile(const char* gamePath);
bool RenameFile(const char* fromGamePath, const char* toGamePath);
// Syncs the folder that holds `gamePath`, so that the renames in it are on the disk.
bool SyncFolderOf(const char* gamePath);

// Removes a temporary file that will not be committed, or an empty folder in its place. True
// when it is gone.
bool DiscardReplacement(const char* tempGamePath);

// Whether anything is at `gamePath`: a link counts, even one that leads nowhere.
bool FileExists(const char* gamePath);
// Whether `gamePath` is a plain file itself (no link, folder, device or pipe).
bool IsPlainFile(const char* gamePath);
// Whether `gamePath` is a folder itself (no link to one).
bool IsFolder(const char* gamePath);
// The game paths of the temporary files of ReplacementPath in `gameFolder`.
std::vector<std::string> ReplacementsIn(const char* gameFolder);

}  // namespace qm
