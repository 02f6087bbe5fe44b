#pragma once

#include "platform/DialogTemplate.h"
#include "platform/Types.h"

// Dialog units become pixels through the dialog font's base units: the average width of the 52
// letters A–Z a–z, rounded to nearest, and the height of the font's character cell; x px = x ×
// width ÷ 4, y px = y × height ÷ 8, each rounded to nearest with halves away from zero, positions
// and sizes converted on their own. A backend measures the two in its own way; the rest is here.

struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
    bool operator==(const DialogBaseUnits&) const = default;
};

// What the backend measures in the dialog font: the advance of these letters, in whole pixels.
inline constexpr const char* DialogBaseUnitLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int cellHeight);
CRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units);

// The font a dialog of this template is laid out and shown in: the template's own (DS_SETFONT),
// else 9-point "ＭＳ Ｐゴシック".
struct DialogFont {
    const char* faceName;
    int tenthsOfPoint;
};
DialogFont DialogFontOf(const DialogTemplate& dialogTemplate);
