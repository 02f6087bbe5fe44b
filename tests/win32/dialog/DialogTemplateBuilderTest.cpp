#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/DialogTemplateBuilder.h"
#include "res/DialogTemplate.h"

// The in-memory template: header, caption and font, then each item on a DWORD boundary with its
// class atom, and its text or resource number.
TEST(DialogTemplateBuilder, WritesTheSystemsFormat)
{
    const DialogItemTemplate items[] = {
        {7, DialogControlClass::Edit, WS_CHILD | ES_AUTOHSCROLL, 1, 2, 3, 4, "é"},
        {-1, DialogControlClass::Static, WS_CHILD | SS_ICON, 5, 6, 7, 8, "#128", 128},
    };
    const DialogTemplate data{1, 0x0411, WS_POPUP | DS_SETFONT, 0, 10, 20, 30, 40, "ab", 9, "F", items};
    const std::vector<WORD> words = BuildDialogTemplate(data);
    const std::vector<WORD> expected = {
        LOWORD(DS_SETFONT),
        HIWORD(WS_POPUP),
        0,
        0,
        2,
        10,
        20,
        30,
        40,
        0,
        0,
        'a',
        'b',
        0,
        9,
        'F',
        0,
        0,  // to a DWORD boundary
        LOWORD(ES_AUTOHSCROLL),
        HIWORD(WS_CHILD),
        0,
        0,
        1,
        2,
        3,
        4,
        7,
        0xFFFF,
        0x0081,
        0xE9,
        0,
        0,
        LOWORD(SS_ICON),
        HIWORD(WS_CHILD),
        0,
        0,
        5,
        6,
        7,
        8,
        0xFFFF,
        0xFFFF,
        0x0082,
        0xFFFF,
        128,
        0,
    };
    EXPECT_EQ(words, expected);
}
