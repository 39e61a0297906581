// The process-wide plain globals of the game's spine.
#pragma once

#include "platform/win32/win32.h"

extern HWND g_hWnd;
extern int g_ScreenId;
extern int g_TitleButton;  // TitleButton the left button went down on
extern int g_Fps;
extern int g_MouseDown;
extern POINT g_Cursor;
extern POINT g_PrevCursor;
