/*
 * The spine's shared globals. Both cursor points start at zero until StartGame reads the cursor.
 */
#include "game/main_globals.h"

HWND g_hWnd = nullptr;
int g_ScreenId = 0;
int g_TitleButton = 0;
int g_Fps = 0;
int g_MouseDown = 0;
POINT g_Cursor;
POINT g_PrevCursor;
