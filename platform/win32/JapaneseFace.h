#pragma once

#include <string>
#include <string_view>
#include <vector>

// A face with Japanese glyphs, as the system's enumeration lists it.
struct JapaneseFace {
    std::wstring name;
    bool roman = false;  // family FF_ROMAN
    bool swiss = false;  // family FF_SWISS
    bool fixedPitch = false;  // FIXED_PITCH
};

// The face to ask for in place of requested, which is not installed: the installed face most like
// it, a Mincho for a Mincho and a Gothic for a Gothic, the system's own faces of that kind first,
// then those of the same pitch, then by name. Vertical faces (named @...) are never chosen.
// requested itself when installed lists no face at all.
std::wstring ChooseJapaneseFace(std::wstring_view requested, const std::vector<JapaneseFace>& installed);

// requested when the system has it (under that name or a substitute's), else ChooseJapaneseFace
// over the system's Japanese faces; worked out once per face name.
std::wstring InstalledFaceFor(std::wstring_view requested);
