#pragma once

#include "game/ScreenLayout.h"
#include "platform/Types.h"

// Whether (x, y) lies in r, by the game's own hit test: right and bottom exclusive.
inline bool Contains(const CRect& r, int x, int y)
{
    return LayoutRect{r.left, r.top, r.right, r.bottom}.Contains(x, y);
}
