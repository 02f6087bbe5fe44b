/*
 * Checks, row by row, that VirtualKeyFromQt turns a Qt key and its modifiers into the Windows
 * virtual-key code of the key pressed.
 */
#include <gtest/gtest.h>

#include "platform/qt/KeyCodes.h"

TEST(KeyCodes, QtKeysGiveTheirVirtualKeyCodes)
{
    // The code stands for the key, not the character: "!" with Shift gives 0x31, the code of 1.
    // The keypad modifier tells 0x67 from the top row's 0x37 for the same Qt::Key_7, yet both
    // Enter keys give 0x0D, and Backtab gives Tab's 0x09. A key without a code gives 0xFF, not 0.
    const std::tuple<const char*, int, Qt::KeyboardModifiers, UINT> rows[] = {
        {"left", Qt::Key_Left, {}, 0x25},
        {"up", Qt::Key_Up, {}, 0x26},
        {"right", Qt::Key_Right, {}, 0x27},
        {"down", Qt::Key_Down, {}, 0x28},
        {"space", Qt::Key_Space, {}, 0x20},
        {"A", Qt::Key_A, {}, 0x41},
        {"Z, shifted", Qt::Key_Z, Qt::ShiftModifier, 0x5A},
        {"7", Qt::Key_7, {}, 0x37},
        {"! is Shift+1", Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
        {"keypad 7", Qt::Key_7, Qt::KeypadModifier, 0x67},
        {"F1", Qt::Key_F1, {}, 0x70},
        {"F12", Qt::Key_F12, {}, 0x7B},
        {"Return", Qt::Key_Return, {}, 0x0D},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {"Esc", Qt::Key_Escape, {}, 0x1B},
        {"Tab", Qt::Key_Tab, {}, 0x09},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {"Shift", Qt::Key_Shift, {}, 0x10},
        {"Ctrl", Qt::Key_Control, {}, 0x11},
        {"Backspace", Qt::Key_Backspace, {}, 0x08},
        {"Insert", Qt::Key_Insert, {}, 0x2D},
        {"Delete", Qt::Key_Delete, {}, 0x2E},
        {"Home", Qt::Key_Home, {}, 0x24},
        {"PageDown", Qt::Key_PageDown, {}, 0x22},
        {"comma", Qt::Key_Comma, {}, 0xBC},
        {"a key with no code", Qt::Key_Adiaeresis, {}, 0xFF},
    };
    for (const auto& [name, key, modifiers, vk] : rows)
        EXPECT_EQ(VirtualKeyFromQt(key, modifiers), vk) << name;
}
