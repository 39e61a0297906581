// A fresh folder in the system's temporary folder that is the working directory while the
// object lives; it goes, with all that was written into it, when the object does. Tests,
// benchmarks and fuzz targets all use it, so it is all in this header.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qmtest {

class ScopedWorkDir {
 public:
  ScopedWorkDir() {
    std::error_code ec;
    previous_ = std::filesystem::current_path(ec).string();
    std::string pattern = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (::chdir(path_.c_str()) != 0) throw std::runtime_error("chdir failed");
  }
  ~ScopedWorkDir() {
    if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) std::perror("chdir");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace qmtest
