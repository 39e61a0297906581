// qmdata words [CONFIG]: every word of the built list as the game loads it, with its reading
// and the keys a player types under the spelling choices of CONFIG (a Config.txt; defaults
// without one). Run it in the folder that holds Data, as the game is run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/typing_engine.h"
#include "data/config_file.h"
#include "data/crypt_text_file.h"
#include "platform/path_map.h"
#include "platform/text_codec.h"
#include "tools/qmdata/commands.h"

namespace {

namespace fs = std::filesystem;

const char kWordList[] = "Data\\WordList\\WordList.txt";

std::string Utf8(const std::string& cp932) {
  std::string out;
  return qm::Cp932ToUtf8(cp932, out) ? out : cp932;
}

// The game reads its settings only from "Config.txt" in its working folder, so the file is
// read there from a copy in a folder of its own.
bool ReadConfigAt(const std::string& path, GameConfig& config) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();

  char dir[] = "/tmp/qmdata-words-XXXXXX";
  if (!::mkdtemp(dir)) return false;
  std::error_code ec;
  const fs::path previous = fs::current_path(ec);
  bool ok = false;
  {
    std::ofstream copy(fs::path(dir) / "Config.txt", std::ios::binary);
    copy << bytes.str();
    ok = static_cast<bool>(copy);
  }
  if (ok) {
    fs::current_path(dir, ec);
    ok = !ec;
    if (ok) ReadConfigFile(config);
    fs::current_path(previous, ec);
    ok = ok && !ec;
  }
  fs::remove_all(dir, ec);
  return ok;
}

int Run(int argc, char** argv) {
  if (argc > 1) {
    std::fprintf(stderr, "usage: qmdata words [CONFIG]\n");
    return 2;
  }
  GameConfig config;
  if (argc == 1 && !ReadConfigAt(argv[0], config)) {
    std::fprintf(stderr, "qmdata: cannot read %s\n", argv[0]);
    return 1;
  }
  if (!fs::is_regular_file(qm::MapPath(kWordList))) {
    std::fprintf(stderr, "qmdata: no Data/WordList/WordList.txt here (run in the folder that holds Data)\n");
    return 1;
  }

  // The words as the game's loader reads them, each with its reading.
  CTypingEngine engine;
  engine.SetupTables(config);
  CCryptTextFile file;
  file.Load(kWordList);
  file.ReportRefusal();
  size_t count = 0;
  engine.ReadWordLines(file, [&](const std::string& text, const std::string& reading) {
    std::printf("%s\t%s\t%s\n", Utf8(text).c_str(), Utf8(reading).c_str(), engine.ConvertReading(reading).c_str());
    ++count;
  });
  std::fprintf(stderr, "%zu words\n", count);
  return 0;
}

const qmdata::CommandRegistrar reg({"words", "words [CONFIG]", &Run});

}  // namespace
