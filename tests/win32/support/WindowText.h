#pragma once

#include <string>

#include <windows.h>

// A window's text as the system holds it.
inline std::wstring WindowText(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}
