#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace qm {

namespace {

// Whether what the status describes is a plain file the bound lets be read; why not otherwise.
std::optional<FileRefusal> Judge(const struct stat& status, std::size_t most) {
  if (!S_ISREG(status.st_mode)) return FileRefusal::kUnreadable;
  if (static_cast<std::uintmax_t>(status.st_size) > most) return FileRefusal::kTooLarge;
  return std::nullopt;
}

// The file open for reading, once it is known to be a plain file within the bound, and its
// size in *size; -1 and *why otherwise. It is looked at before it is opened, so that a pipe or a device is never
// opened, and again once it is open, in case something else took its place in between; the
// open does not wait for a writer, should a pipe have taken it.
int OpenPlainFile(const std::string& file, std::size_t most, FileRefusal* why, std::size_t* size) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    *why = FileRefusal::kMissing;
    return -1;
  }
  if (const std::optional<FileRefusal> refusal = Judge(status, most)) {
    *why = *refusal;
    return -1;
  }
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *why = FileRefusal::kUnreadable;
    return -1;
  }
  std::optional<FileRefusal> refusal = FileRefusal::kUnreadable;
  if (::fstat(fd, &status) == 0) refusal = Judge(status, most);
  if (refusal) {
    ::close(fd);
    *why = *refusal;
    return -1;
  }
  *size = static_cast<std::size_t>(status.st_size);
  return fd;
}

}  // namespace

std::optional<FileRefusal> PlainFileRefusal(const std::string& file, std::size_t most) {
  FileRefusal why = FileRefusal::kUnreadable;
  std::size_t size = 0;
  const int fd = OpenPlainFile(file, most, &why, &size);
  if (fd < 0) return why;
  ::close(fd);
  return std::nullopt;
}

std::optional<FileRefusal> ReadPlainFile(const std::string& file, std::size_t most, std::string* bytes) {
  bytes->clear();
  FileRefusal why = FileRefusal::kUnreadable;
  std::size_t size = 0;
  const int fd = OpenPlainFile(file, most, &why, &size);
  if (fd < 0) return why;
  bytes->reserve(size);
  std::optional<FileRefusal> refusal;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) refusal = FileRefusal::kUnreadable;
    else if (bytes->size() + static_cast<std::size_t>(got) > most) refusal = FileRefusal::kTooLarge;  // it grew
    if (got <= 0 || refusal) break;
    bytes->append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (refusal) std::string().swap(*bytes);
  return refusal;
}

}  // namespace qm
