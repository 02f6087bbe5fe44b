#include <cstdlib>
#include <exception>

#include "platform/WinApp.h"

// The program's entry: the one application object's start-up, then its message loop. Through
// wmain (-municode), so that the C runtime splits the command line into wide arguments.
int wmain(int, wchar_t**) { return AfxWinMain(); }

// An exception nobody catches ends the program at once, as the C++ library's default would, but
// without printing its type first: a windowed program has no console for it, and the library's
// own handler brings the demangler into the program (46 KB).
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
