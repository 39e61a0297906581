// A temporary bin folder holding the test pictures, as the game expects it, for benchmarks.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class BenchBinFolder {
 public:
  BenchBinFolder() {
    char pattern[] = "/tmp/qm_bench_XXXXXX";
    path_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
    std::filesystem::create_directory_symlink(std::string(QM_SOURCE_DIR) + "/tests/fixtures/spine/Material",
                                              path_ + "/Material");
    std::filesystem::current_path(path_);
  }
  ~BenchBinFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::string path_;
  std::filesystem::path previous_;
};
