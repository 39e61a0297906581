// A scratch bin folder holding the test pictures, as the game expects it, for benchmarks.
#pragma once

#include <filesystem>
#include <string>

#include "tests/scratch_dir.h"

class BenchBinFolder {
 public:
  BenchBinFolder() {
    std::filesystem::create_directory_symlink(std::string(QM_SOURCE_DIR) + "/tests/fixtures/spine/Material",
                                              "Material");
  }

 private:
  qmtest::ScopedWorkDir dir_;
};
