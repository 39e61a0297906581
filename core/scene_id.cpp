/*
 * Starts with the logo scene requested and no scene's resources loaded yet.
 */
#include "core/scene_id.h"

int g_Scene = 0;
int g_ActiveScene = -1;
