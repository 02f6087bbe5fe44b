#pragma once

#include <string>
#include <string_view>

// The layer's texts are UTF-8; the system's W functions take and give UTF-16.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
