/*
 * The single shared TownContext, starting with screen 0 and null pointers.
 */
#include "data/town_context.h"

TownContext g_TownContext;
