/*
 * Win32 timer calls over the game clock; period requests do nothing.
 */
#include "platform/runtime/clock.h"
#include "platform/win32/win32.h"

UINT timeBeginPeriod(UINT) { return 0; }
UINT timeEndPeriod(UINT) { return 0; }
DWORD timeGetTime() { return qm::clock::NowMs(); }
void Sleep(DWORD milliseconds) { qm::clock::SleepMs(milliseconds); }
