#pragma once

#include <windows.h>

#include <oleacc.h>

// IAccessible's interface id, {618736E0-3C3D-11CF-810C-00AA00389B71}, defined here: MinGW-w64's
// liboleacc.a defines IID_IAccessible as a code symbol, so linked before libuuid its bytes are
// machine code and every QueryInterface for it fails.
inline constexpr IID AccessibleInterfaceId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The answer to WM_GETOBJECT with object, whose reference it takes over; 0, for the window's
// default answer, where it cannot be handed out. The marshalling needs COM on the thread, which
// the program enters at its start.
inline LRESULT AnswerWithAccessible(IAccessible* object, WPARAM wParam)
{
    const LRESULT result = LresultFromObject(AccessibleInterfaceId, wParam, object);
    object->Release();
    return result < 0 ? 0 : result;
}
