/*
 * Reads one comma-separated settings record from the encrypted Config.txt and applies each field
 * to GameConfig by its position; fields past the eighth are romaji choices. A missing file gives
 * the defaults, and a record under 29 fields is reported and applied over the defaults.
 */
#include "data/config_file.h"

#include <algorithm>
#include <string>

#include "core/parse_int.h"
#include "data/crypt_text_file.h"
#include "platform/win32/win32.h"

namespace {

// Every member but the title-bar height and the text position back to its default.
void SetDefaults(GameConfig& config) {
  const GameConfig defaults;
  const int alphabetAbove = config.alphabetAbove;
  const int titleBarHeight = config.titleBarHeight;
  config = defaults;
  config.alphabetAbove = alphabetAbove;
  config.titleBarHeight = titleBarHeight;
}

void ApplyScreen(GameConfig& config, const std::string& field) {
  static const struct { const char* value; int width, height; } kWindows[] = {
      {"0", 640, 480}, {"1", 800, 600}, {"2", 1024, 768}};
  config.fullScreen = 0;
  config.width = 640;
  config.height = 480;
  // Field "3" is full screen at the desktop size, "0" to "2" pick the windowed sizes, and anything
  // else stays at 640 by 480.
  if (field == "3") {
    config.fullScreen = 1;
    config.width = GetSystemMetrics(SM_CXSCREEN);
    config.height = GetSystemMetrics(SM_CYSCREEN);
  }
  for (const auto& w : kWindows)
    if (field == w.value) {
      config.width = w.width;
      config.height = w.height;
    }
  // Scales against the 800 by 600 layout: 1024 by 768 gives 1.28 and 1.28.
  config.scaleX = config.width / 800.0f;
  config.scaleY = config.height / 600.0f;
}

void ApplyField(GameConfig& config, size_t index, const std::string& field) {
  switch (index) {
    // Each switch tests for the exact text "1": frameStep becomes 1 and otherwise 2, while for
    // bgmOn and seOn "1" means off.
    case 0: config.frameStep = field == "1" ? 1 : 2; break;
    case 1: ApplyScreen(config, field); break;
    case 2: {
      // Cut to what the dungeon can draw, so that no hand-edited value overflows.
      long long cells = 3LL * qm::ParseInt(field) + 1;
      config.viewDistance = static_cast<int>(std::clamp<long long>(cells, 0, GameConfig::kMaxViewDistance));
      break;
    }
    case 3: config.bgmOn = field == "1" ? 0 : 1; break;
    case 4: config.bgmVolume = qm::ParseInt(field); break;
    case 5: config.seOn = field == "1" ? 0 : 1; break;
    case 6: config.seVolume = qm::ParseInt(field); break;
    case 7: config.alphabetAbove = field == "1" ? 1 : 0; break;
    default: config.romajiChoice.push_back(qm::ParseInt(field)); break;
  }
}

}  // namespace

void ReadConfigFile(GameConfig& config) {
  config.romajiChoice.clear();
  CCryptTextFile file;
  file.Load("Config.txt");
  file.ReportRefusal(false);  // without one the game takes its defaults
  if (!file.is_open()) {
    // The early return also skips the romaji padding and the title-bar height below.
    config = GameConfig();
    return;
  }
  std::vector<std::string>* fields = nullptr;
  if (file.ReadRecord(&fields) == 0) {
    const size_t n = fields->size();
    if (n < 29) {
      file.ReportBadLine();  // too short a record to be the settings
      SetDefaults(config);
      config.romajiChoice.assign(GameConfig::kRomajiRows, 0);
    }
    for (size_t i = 0; i < n; ++i) ApplyField(config, i, (*fields)[i]);
  }
  // Pads the choices with 0 up to kRomajiRows, after a short record or when no record was read.
  if (config.romajiChoice.size() < static_cast<size_t>(GameConfig::kRomajiRows))
    config.romajiChoice.resize(GameConfig::kRomajiRows, 0);
  config.titleBarHeight = 30;
  file.Close();
}
