// qmmedia's generators: one per kind of Material file, each in a gen_<kind>.cpp of its own
// that registers itself with QMMEDIA_GENERATOR. A manifest row names the generator that
// writes it.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace qmmedia {

// One file to write: a manifest row with its paths resolved.
struct Job {
  std::string name;                           // game path, e.g. Material\SE\Title\Exit.wav
  std::string generator;                      // generator name
  std::string check;                          // "640x480", "wav", "mp3", ...
  std::string recipe;                         // recipe path as written (relative to content)
  std::map<std::string, std::string> args;    // key=value columns after the recipe
  int width = 0, height = 0;                  // from a WxH check, else 0
  int line = 0;                               // manifest line
  std::filesystem::path contentDir;           // content/media
  std::filesystem::path recipePath;           // contentDir / recipe
  std::filesystem::path out;                  // the file to write
  std::filesystem::path cacheDir;             // for slow generators; may be empty

  // An argument, or `fallback` when the row does not give it.
  std::string Arg(const std::string& key, const std::string& fallback = "") const;
};

// A generator failure: the message names the problem; the caller adds the row.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Generator {
  const char* name;
  void (*run)(const Job& job);
  // Slow jobs that only run programs and touch no shared library state; qmmedia runs them
  // on worker threads.
  bool threaded;
};

std::vector<Generator>& Generators();
const Generator* FindGenerator(const std::string& name);

struct GeneratorRegistrar {
  explicit GeneratorRegistrar(Generator g) { Generators().push_back(g); }
};

}  // namespace qmmedia

#define QMMEDIA_CAT2(a, b) a##b
#define QMMEDIA_CAT(a, b) QMMEDIA_CAT2(a, b)
// QMMEDIA_GENERATOR("kind", RunFunction, threaded)
#define QMMEDIA_GENERATOR(kind, fn, threaded) \
  static const qmmedia::GeneratorRegistrar QMMEDIA_CAT(qmmedia_gen_, __LINE__)({kind, fn, threaded})
