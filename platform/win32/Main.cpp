#include "platform/WinApp.h"

// The program's entry: the one application object's start-up, then its message loop. Through
// wmain (-municode), so that the C runtime splits the command line into wide arguments.
int wmain(int, wchar_t**) { return AfxWinMain(); }
