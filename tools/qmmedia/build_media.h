// Writes every manifest row's file below the output folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qmmedia {

struct BuildOptions {
  std::filesystem::path content;  // content/media
  std::filesystem::path out;      // dist/bin
  std::filesystem::path cache;    // for slow generators (music)
  std::vector<std::string> only;  // names to build; empty: all
  int threads = 2;
};

// Returns the problems found ("Material\X.png (manifest.txt:12): reason"); empty when
// every file was written.
std::vector<std::string> BuildMedia(const BuildOptions& options);

}  // namespace qmmedia
