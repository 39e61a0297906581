// Constructed in this order, destroyed in reverse; constructors touch no other global.
#include "core/global_objects.h"

CTitleScene g_TitleScene;
CWindowFrame g_WindowFrame;
CHelpBar g_HelpBar;
CLogoScene g_LogoScene;
TownContext g_TownContext;
