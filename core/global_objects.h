// The game's long-lived objects: one global instance each, constructed before WinMain runs.
#pragma once

#include "core/help_bar.h"
#include "core/town_context.h"
#include "core/window_frame.h"
#include "scenes/logo_scene.h"
#include "scenes/title_scene.h"

extern CTitleScene g_TitleScene;
extern CWindowFrame g_WindowFrame;
extern CHelpBar g_HelpBar;
extern CLogoScene g_LogoScene;
extern TownContext g_TownContext;
