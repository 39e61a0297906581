/*
 * Defines the one process-wide settings object, starting from GameConfig's member defaults.
 */
#include "core/game_config.h"

GameConfig g_Config;
