// Include once, in the program's entry file: defines main, which calls the program's WinMain.
#pragma once

#include "platform/win32/win_main.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

int main(int argc, char** argv) { return qm::win32::RunWinMain(argc, argv, &WinMain); }
