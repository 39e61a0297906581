/*
 * Defines the global logo scene object, g_LogoScene.
 */
#include "scenes/logo_scene.h"

CLogoScene g_LogoScene;
