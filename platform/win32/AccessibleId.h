#pragma once

#include <windows.h>

#include <oleacc.h>

// IAccessible's interface id, {618736E0-3C3D-11CF-810C-00AA00389B71}, defined here: MinGW-w64's
// liboleacc.a defines IID_IAccessible as a code symbol, so linked before libuuid its bytes are
// machine code and every QueryInterface for it fails.
inline constexpr IID AccessibleInterfaceId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The answer to WM_GETOBJECT with object, whose reference it takes over.
inline LRESULT AnswerWithAccessible(IAccessible* object, WPARAM wParam)
{
    // The marshalling needs COM on this thread: a single-threaded apartment, whose calls come in
    // through the message loop.
    static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)com;
    const LRESULT result = LresultFromObject(AccessibleInterfaceId, wParam, object);
    object->Release();
    return result;
}
