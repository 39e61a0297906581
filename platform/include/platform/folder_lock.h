// An exclusive lock on a folder, held while the object lives, so that two games changing the
// files of one folder (the save slots) take turns. The lock is on the folder itself (flock),
// so no file of its own appears in it, and it goes with the process however that ends.
#pragma once

namespace qm {

class FolderLock {
 public:
  // Waits about a second at most while another holds the folder's lock, then gives up: the
  // folder is then HeldByAnother(). A folder that cannot be opened or locked at all (missing,
  // or on a file system without locks) is neither held nor held by another, and the caller
  // goes on alone.
  explicit FolderLock(const char* gameFolder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  bool HeldByAnother() const { return heldByAnother_; }

 private:
  int fd_ = -1;
  bool heldByAnother_ = false;
};

}  // namespace qm
