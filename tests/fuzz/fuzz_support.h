// What the fuzz targets share: a scratch folder to work in, and first inputs made from the
// shipped files.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "data/crypt_text_file.h"
#include "tests/scratch_dir.h"

namespace qmfuzz {

// Makes a fresh scratch folder the working folder, for the loaders' relative game paths. It
// goes at exit (libFuzzer ends a run with exit()); a run stopped by a crash leaves it. Called
// from LLVMFuzzerInitialize with its arguments: the corpus folders, inputs and artifact paths
// named on the command line are made absolute first, as meant from the folder the run started
// in, and crash inputs are written there unless told otherwise.
inline void EnterScratchFolder(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::filesystem::path here = std::filesystem::current_path();
  args.push_back((*argv)[0]);
  bool prefixGiven = false;
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    for (const char* flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
      const size_t n = std::strlen(flag);
      if (arg.compare(0, n, flag) == 0 && arg.size() > n) {
        prefixGiven |= std::strcmp(flag, "-artifact_prefix=") == 0;
        arg = flag + (here / arg.substr(n)).string();
      }
    }
    if (arg[0] != '-') arg = (here / arg).string();
    args.push_back(arg);
  }
  if (!prefixGiven) args.push_back("-artifact_prefix=" + here.string() + "/");
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  static qmtest::ScopedWorkDir dir;
}

// First inputs: with QM_FUZZ_SEEDS naming a folder (the run's corpus) and QM_FUZZ_SHIPPED the
// built bin folder, a target's LLVMFuzzerInitialize writes there inputs of its own layout
// before libFuzzer reads the corpus; without them nothing is written.

inline const char* SeedFolder() { return std::getenv("QM_FUZZ_SEEDS"); }

// The bytes of a shipped file (a path below bin, with '/'); nullopt when there is none.
inline std::optional<std::string> Shipped(const std::string& path) {
  const char* bin = std::getenv("QM_FUZZ_SHIPPED");
  if (!bin || !SeedFolder()) return std::nullopt;
  std::ifstream in(std::filesystem::path(bin) / path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of an encrypted file, as the game decrypts it, without the newline that ends its
// last line (the writers add it back).
inline std::optional<std::string> CryptText(const std::string& path) {
  CCryptTextFile file;
  file.Load(path.c_str());
  if (!file.is_open()) return std::nullopt;
  std::string text;
  std::vector<std::string>* fields = nullptr;
  for (bool first = true; file.ReadRecord(&fields) == 0; first = false) {
    if (!first) text += '\n';
    for (size_t i = 0; i < fields->size(); ++i) text += (i ? "," : "") + (*fields)[i];
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The same of a shipped file.
inline std::optional<std::string> ShippedText(const std::string& path) {
  const char* bin = std::getenv("QM_FUZZ_SHIPPED");
  if (!bin || !SeedFolder()) return std::nullopt;
  return CryptText((std::filesystem::path(bin) / path).string());
}

// Where the input of that name goes; empty without a seed folder.
inline std::string SeedPath(const std::string& name) {
  const char* folder = SeedFolder();
  return folder ? (std::filesystem::path(folder) / ("seed-" + name)).string() : std::string();
}

// One input of the corpus.
inline void WriteSeed(const std::string& name, const std::string& bytes) {
  const std::string path = SeedPath(name);
  if (path.empty()) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qmfuzz
