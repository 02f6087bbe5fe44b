#include "platform/WinApp.h"

// The program's entry: the one application object's start-up, then its message loop.
int main() { return AfxWinMain(); }
