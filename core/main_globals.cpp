/*
 * Defines the window, scene, input and help globals: each starts zero, null or false, except
 * g_ActiveScene at -1.
 */
#include "core/main_globals.h"

HWND g_hWnd = nullptr;
int g_ScreenId = 0;
int g_Scene = 0;
int g_ActiveScene = -1;
int g_TitleButton = 0;
int g_Fps = 0;
int g_MouseDown = 0;
POINT g_Cursor;
POINT g_PrevCursor;
bool g_ShowHelp = false;
int g_DungeonHidden = 0;
