#pragma once

#include <windows.h>

// One message of the program's message loop, as CWinApp::Run handles it: a key of the main
// frame's accelerator table becomes its command, anything else goes to its window.
void DispatchLoopMessage(MSG& msg);
