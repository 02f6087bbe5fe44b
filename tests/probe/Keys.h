#pragma once

#include "platform/Types.h"

// The keys the probe presses and the keys held with them, the same words for the shell and for
// the dialogs.
namespace probe {

// Virtual-key codes, as the layer numbers keys (a letter's is its capital, 'N').
namespace Key {
inline constexpr UINT Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12, Escape = 0x1B,
                      Space = 0x20, End = 0x23, Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                      Insert = 0x2D, Delete = 0x2E, O = 0x4F, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75,
                      F10 = 0x79, F11 = 0x7A, F12 = 0x7B, OemPlus = 0xBB, OemMinus = 0xBD;
}

// Held with a key. Keypad: the key is the keypad's (Return its Enter).
enum class Modifier : unsigned { None = 0, Shift = 1, Ctrl = 2, Keypad = 4, Alt = 8 };

constexpr Modifier operator|(Modifier a, Modifier b) { return Modifier(unsigned(a) | unsigned(b)); }
constexpr bool Holds(Modifier held, Modifier m) { return (unsigned(held) & unsigned(m)) != 0; }

}  // namespace probe
