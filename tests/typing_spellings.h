// The settings that choose the longest spelling of every selectable kana row.
#pragma once

#include "battle/typing_engine.h"
#include "core/game_config.h"

namespace qmtest {

// The longest spelling of every selectable row (the first when several are as long).
inline GameConfig LongestSpellings() {
  GameConfig config;
  CTypingEngine tables;
  tables.SetupTables(config);
  for (size_t r = 0; r < tables.spellings.size(); ++r)
    for (size_t c = 0; c < tables.spellings[r].size(); ++c)
      if (tables.spellings[r][c].size() > tables.spellings[r][config.romajiChoice[r]].size())
        config.romajiChoice[r] = static_cast<int>(c);
  return config;
}

}  // namespace qmtest
