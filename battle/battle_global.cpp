/*
 * Defines g_Battle, the CBattle object the battle methods act on.
 */
#include "battle/battle.h"

CBattle g_Battle;
