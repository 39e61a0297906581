// The spine of the game program: start-up, the window procedure, the frame loop and the
// orderly end. WinMain is StartGame followed by RunLoopTurn until it says stop; the test
// harness drives the same calls in-process.
#pragma once

#include "platform/win32/win32.h"

// WinMain's start-up: timer period, the "\bin" folder when the command line is not empty,
// Config.txt, window class and window, cursor and input method, then InitGame. Nonzero
// when the window or the drawing kit cannot be made (the game cannot run).
int StartGame(HINSTANCE instance, const char* commandLine);
// Nonzero when E3DInit fails; nothing else is set up then.
int InitGame(HINSTANCE instance);
// Forgets the last message, so that a new start begins with an empty loop.
void ResetFrameLoop();
// One turn of the frame loop: one message, or one frame. False when WinMain returns.
bool RunLoopTurn();
int ShutdownGame();
int DrawFps();
LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Moves the window with the cursor while the left button drags the top 30 pixels.
void DragWindow(const RECT& windowRect);
// The music and sound-effect switches and volumes of the configuration.
void ApplyAudioSettings();
