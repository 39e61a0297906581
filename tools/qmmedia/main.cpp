// qmmedia: writes the game's fixed Material files from the recipes in content/media.
//   qmmedia build CONTENT BIN [--cache DIR] [-j N] [NAME ...]
//   qmmedia --sheet OUT.png [--content CONTENT] [--bin BIN] [--only TEXT]
//   qmmedia generators
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/qmmedia/build_media.h"
#include "tools/qmmedia/contact_sheet.h"
#include "tools/qmmedia/generator.h"

namespace {

// Prints usage and returns 2, which keeps a usage error apart from a failed build or sheet (1).
int Usage() {
  std::fprintf(stderr,
               "usage: qmmedia build CONTENT BIN [--cache DIR] [-j N] [NAME ...]\n"
               "       qmmedia --sheet OUT.png [--content CONTENT] [--bin BIN] [--only TEXT]\n"
               "       qmmedia generators\n");
  return 2;
}

// After BIN, --cache and -j each take the next argument. Anything else becomes a NAME in o.only,
// including an option given last with no value. Every problem BuildMedia reports is printed, and
// any one of them makes the exit status 1.
int Build(int argc, char** argv) {
  if (argc < 4) return Usage();
  qmmedia::BuildOptions o;
  o.content = argv[2];
  o.out = argv[3];
  for (int i = 4; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--cache") && i + 1 < argc) o.cache = argv[++i];
    else if (!std::strcmp(argv[i], "-j") && i + 1 < argc) o.threads = std::atoi(argv[++i]);
    else o.only.push_back(argv[i]);
  }
  const auto problems = qmmedia::BuildMedia(o);
  for (const std::string& p : problems) std::fprintf(stderr, "qmmedia: %s\n", p.c_str());
  return problems.empty() ? 0 : 1;
}

// Options after OUT.png come in flag-value pairs: an unknown flag prints usage, and a final
// unpaired argument is ignored. Content and bin default to paths from the QM_SOURCE_DIR and
// QM_BIN_DIR macros.
int Sheet(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string content = QM_SOURCE_DIR "/content/media", bin = QM_BIN_DIR, only;
  for (int i = 3; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--content")) content = argv[i + 1];
    else if (!std::strcmp(argv[i], "--bin")) bin = argv[i + 1];
    else if (!std::strcmp(argv[i], "--only")) only = argv[i + 1];
    else return Usage();
  }
  const std::string problem = qmmedia::WriteContactSheet(content, bin, argv[2], only);
  if (!problem.empty()) std::fprintf(stderr, "qmmedia: %s\n", problem.c_str());
  return problem.empty() ? 0 : 1;
}

}  // namespace

// Dispatches on the first word; "generators" prints every registered name in the order the
// registrars ran.
int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  if (!std::strcmp(argv[1], "build")) return Build(argc, argv);
  if (!std::strcmp(argv[1], "--sheet")) return Sheet(argc, argv);
  if (!std::strcmp(argv[1], "generators")) {
    for (const qmmedia::Generator& g : qmmedia::Generators()) std::printf("%s\n", g.name);
    return 0;
  }
  return Usage();
}
