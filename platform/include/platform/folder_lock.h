// An exclusive lock on a folder, held while the object lives, so that two games changing the
// files of one folder (the save slots) take turns. The lock is on the folder itself (flock),
// so no file of its own appears in it, and it goes with the process however that ends.
#pragma once

namespace qm {

class FolderLock {
 public:
  // Waits while another holds the folder's lock. A folder that cannot be opened or locked
  // (missing, or on a file system without locks) is not held, and the caller goes on alone.
  explicit FolderLock(const char* gameFolder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qm
