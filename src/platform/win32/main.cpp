// Entry point on Windows: the class library's main routine runs the program.
#include "framework/win_app.h"
#include "platform/win32/windows_api.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return AfxWinMain(); }
