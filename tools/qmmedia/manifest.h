// The media manifest (content/media/manifest.txt): one row per Material file,
//   NAME  GENERATOR  CHECK  RECIPE  [key=value ...]
// NAME is the game's own path below bin ('\' separated, case as the game spells it), CHECK
// is WxH for a picture or a kind word (wav, mp3, ...), RECIPE a file below content/media.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qmmedia {

struct ManifestRow {
  int line = 0;
  std::string name, generator, check, recipe;
  std::map<std::string, std::string> args;
  int width = 0, height = 0;  // a WxH check
};

struct Manifest {
  std::vector<ManifestRow> rows;
  std::vector<std::string> problems;  // "manifest.txt:12: reason"
};

Manifest ParseManifest(const std::string& text, const std::string& label);
Manifest ReadManifest(const std::filesystem::path& file);

// NAME as a relative path below bin ("Material/SE/Title/Exit.wav"); empty when NAME is not
// a plain relative path (absolute, empty component, "." or "..").
std::filesystem::path RelativeOutputPath(const std::string& name);

// Parses "640x480"; false for anything else.
bool ParseSize(const std::string& check, int* w, int* h);

}  // namespace qmmedia
