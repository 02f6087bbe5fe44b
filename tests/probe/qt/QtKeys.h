/*
 * Translates the probe's modifier flags into Qt's, testing each flag by itself so that
 * combinations carry over and no flags give an empty set.
 */
#pragma once

#include <Qt>

#include "tests/probe/Keys.h"

namespace probe {

inline Qt::KeyboardModifiers QtModifiers(Modifier modifiers)
{
    Qt::KeyboardModifiers qt;
    if (Holds(modifiers, Modifier::Shift))
        qt |= Qt::ShiftModifier;
    if (Holds(modifiers, Modifier::Ctrl))
        qt |= Qt::ControlModifier;
    if (Holds(modifiers, Modifier::Alt))
        qt |= Qt::AltModifier;
    if (Holds(modifiers, Modifier::Keypad))
        qt |= Qt::KeypadModifier;
    return qt;
}

}  // namespace probe
