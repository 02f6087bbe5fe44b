#pragma once

// The layer names its types, constants and message numbers as Windows does. On Windows they are
// <windows.h>'s own, so that the two never clash whichever is included first; the headers define
// them elsewhere, with the same values.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <windows.h> would rename these members to their A or W variant; callers write dc.TextOut(...)
// on every system, and the Windows backend calls the system's as TextOutW.
#undef DrawText
#undef LoadBitmap
#undef SetWindowText
#undef TextOut
#endif
