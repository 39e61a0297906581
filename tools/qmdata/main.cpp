// qmdata: the game's data tool.
//   qmdata build SRC OUT     check every source below SRC and write it encrypted below OUT
//   qmdata encrypt IN OUT    encrypt the text file IN into OUT, each of its lines a record
//   qmdata decrypt IN        print the text of the encrypted file IN (UTF-8 when it is CP932)
//   qmdata rules             list the checks that build runs
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/text_codec.h"
#include "tools/qmdata/build_data.h"
#include "tools/qmdata/commands.h"
#include "tools/qmdata/rules.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qmdata build SRC OUT | encrypt IN OUT | decrypt IN | rules");
  for (const qmdata::Command& c : qmdata::Commands()) std::fprintf(stderr, " | %s", c.usage);
  std::fprintf(stderr, "\n");
  return 2;
}

int Build(const char* src, const char* out) {
  std::vector<qmdata::Problem> problems = qmdata::BuildData(src, out);
  for (const auto& p : problems) std::fprintf(stderr, "qmdata: %s\n", qmdata::FormatProblem(p).c_str());
  return problems.empty() ? 0 : 1;
}

int Encrypt(const char* in, const char* out) {
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "qmdata: cannot read %s\n", in);
    return 1;
  }
  std::ostringstream text;
  text << file.rdbuf();
  std::string s = text.str();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < s.size()) {
    size_t nl = s.find('\n', start);
    if (nl == std::string::npos) nl = s.size();
    lines.push_back(s.substr(start, nl - start));
    start = nl + 1;
  }
  if (!qmdata::WriteEncrypted(out, lines)) {
    std::fprintf(stderr, "qmdata: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int Decrypt(const char* in) {
  std::string text;
  if (!qmdata::ReadDecrypted(in, text)) {
    std::fprintf(stderr, "qmdata: cannot read %s\n", in);
    return 1;
  }
  std::string utf8;
  const std::string& shown = qm::Cp932ToUtf8(text, utf8) ? utf8 : text;
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}

int Rules() {
  for (const auto& r : qmdata::FileRules()) std::printf("%-32s %s\n", r.pattern.c_str(), r.what.c_str());
  for (const auto& r : qmdata::TreeRules()) std::printf("%-32s %s\n", "(across files)", r.what.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "build" && argc == 4) return Build(argv[2], argv[3]);
  if (cmd == "encrypt" && argc == 4) return Encrypt(argv[2], argv[3]);
  if (cmd == "decrypt" && argc == 3) return Decrypt(argv[2]);
  if (cmd == "rules" && argc == 2) return Rules();
  for (const qmdata::Command& c : qmdata::Commands())
    if (cmd == c.name) return c.run(argc - 2, argv + 2);
  return Usage();
}
