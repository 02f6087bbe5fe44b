/*
 * Converts dialog-template measurements to pixels and picks the dialog's font, keeping no state.
 */
#include "platform/DialogUnits.h"

#include "platform/MulDiv.h"

DialogBaseUnits DialogBaseUnitsOf(int lettersWidth, int cellHeight)
{
    // Dividing by 26 gives twice the 52-letter average; adding 1 before halving rounds it: 338
    // gives 13, then 7.
    return {(lettersWidth / 26 + 1) / 2, cellHeight};
}

CRect DialogUnitsToPixels(int x, int y, int cx, int cy, DialogBaseUnits units)
{
    const int left = MulDiv(x, units.cx, 4), top = MulDiv(y, units.cy, 8);
    return CRect(left, top, left + MulDiv(cx, units.cx, 4), top + MulDiv(cy, units.cy, 8));
}

DialogFont DialogFontOf(const DialogTemplate& dialogTemplate)
{
    using namespace dlgstyle;
    if (!(dialogTemplate.style & DS_SETFONT) || !dialogTemplate.faceName)
        return {"ＭＳ Ｐゴシック", 90};
    return {dialogTemplate.faceName, dialogTemplate.pointSize * 10};
}
