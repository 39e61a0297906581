/*
 * Defines the one global CTitleScene object.
 */
#include "scenes/title_scene.h"

CTitleScene g_TitleScene;
