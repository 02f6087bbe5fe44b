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
    int weight = 400;  // FW_NORMAL
    int cellPerMille = 1000;  // the character cell's height in thousandths of the em
};

// The face to ask for in place of requested, which is not installed: the installed face most like
// it. A Mincho for a Mincho and a Gothic for a Gothic; of those Windows' own faces first, in their
// order; then a face of the same pitch, named so too (Ｐ, P, UI for proportional); then one whose
// cell is one em as the Windows faces' is, so that lines keep their spacing and the dialog units
// their width; then of regular weight; then by name. Vertical faces (named @...) are never
// chosen. requested itself when installed lists no face at all.
std::wstring ChooseJapaneseFace(std::wstring_view requested, const std::vector<JapaneseFace>& installed);

// requested when the system has it (under that name or a substitute's), else ChooseJapaneseFace
// over the system's Japanese faces; worked out once per face name.
std::wstring InstalledFaceFor(std::wstring_view requested);
