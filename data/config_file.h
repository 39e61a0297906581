// Reading the player's settings from the encrypted "Config.txt".
#pragma once

#include "core/game_config.h"

// Fills `config` from "Config.txt"; a missing or unreadable file gives the defaults.
void ReadConfigFile(GameConfig& config);
