#include <objbase.h>

#include <cstdlib>
#include <exception>

#include "platform/WinApp.h"

// The program's entry: the one application object's start-up, then its message loop. Through
// wmain (-municode), so that the C runtime splits the command line into wide arguments.
int wmain(int, wchar_t**)
{
    // The accessible objects reach screen readers through COM, in a single-threaded apartment on
    // this, the one window thread, so that their calls come in through the message loop. The game
    // runs without it all the same.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const int status = AfxWinMain();
    if (SUCCEEDED(com))
        CoUninitialize();
    return status;
}

// An exception nobody catches ends the program at once, as the C++ library's default would, but
// without printing its type first: a windowed program has no console for it, and the library's
// own handler brings the demangler into the program (46 KB).
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }
