/*
 * Builds the encrypted data tree and provides the single-file helpers. BuildData reads every
 * source, runs the per-file and cross-file rules, and writes files only when reading and checking
 * together found nothing. WriteEncrypted and ReadDecrypted store one record per text line, and
 * FormatProblem renders a problem as file, optional line and reason.
 */
#include "tools/qmdata/build_data.h"

#include <filesystem>

#include "data/crypt_text_file.h"
#include "tools/qmdata/rules.h"

namespace qmdata {

namespace fs = std::filesystem;

bool WriteEncrypted(const std::string& outPath, const std::vector<std::string>& lines) {
  std::error_code ec;
  // An error creating folders is ignored here; it shows up as the Open failing.
  fs::create_directories(fs::path(outPath).parent_path(), ec);
  CCryptTextFile file;
  file.Open(outPath.c_str(), true);
  if (!file.is_open()) return false;
  for (const std::string& line : lines) file.WriteRecord({line});
  file.Flush();
  // The stream state is checked after Flush and again after Close, because writing out buffered
  // data on close can fail too.
  bool ok = !file.fail() && !file.bad();
  file.Close();
  return ok && !file.fail();
}

bool ReadDecrypted(const std::string& path, std::string& text) {
  CCryptTextFile file;
  file.Load(path.c_str());
  if (!file.is_open()) return false;
  text.clear();
  std::vector<std::string>* fields = nullptr;
  bool first = true;
  // Records are joined with '\n' and their fields with ',', with no newline after the last one, so
  // a line whose commas were split into fields comes back as written.
  while (file.ReadRecord(&fields) == 0) {
    if (!first) text += '\n';
    first = false;
    for (size_t i = 0; i < fields->size(); ++i) {
      if (i) text += ',';
      text += (*fields)[i];
    }
  }
  file.Close();
  return true;
}

std::vector<Problem> BuildData(const std::string& srcRoot, const std::string& outRoot) {
  std::vector<Problem> problems;
  SourceTree tree = ReadSourceTree(srcRoot, problems);
  std::vector<Problem> broken = CheckTree(tree);
  problems.insert(problems.end(), broken.begin(), broken.end());
  // Any problem stops the build before anything is written, so the output tree is never partly
  // updated from a source tree that failed its checks.
  if (!problems.empty()) return problems;
  for (const auto& [rel, file] : tree) {
    std::vector<std::string> lines;
    lines.reserve(file.lines.size());
    for (const SourceLine& line : file.lines) lines.push_back(line.text);
    std::string out = (fs::path(outRoot) / rel).string();
    if (!WriteEncrypted(out, lines)) problems.push_back({rel, 0, "cannot write " + out});
  }
  return problems;
}

std::string FormatProblem(const Problem& p) {
  std::string s = p.file;
  if (p.line > 0) s += ":" + std::to_string(p.line);
  return s + ": " + p.reason;
}

}  // namespace qmdata
