#include <cstdio>

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "platform/win32/DialogTemplateBuilder.h"
#include "platform/win32/WideText.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"

namespace {

const wchar_t* ClassName(DialogControlClass c)
{
    switch (c) {
    case DialogControlClass::Button:
        return L"Button";
    case DialogControlClass::Edit:
        return L"Edit";
    case DialogControlClass::Static:
        return L"Static";
    }
    return L"?";
}

RECT InDialog(HWND d, HWND control)
{
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Show(RECT r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right, r.bottom);
    return text;
}

// Base units worked out here from the dialog's font: the mean advance of the 52 letters,
// rounded, and the height of the character cell.
SIZE FontBaseUnits(HWND d)
{
    HDC dc = GetDC(d);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)));
    const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE size{};
    GetTextExtentPoint32W(dc, letters, 52, &size);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(d, dc);
    return {(size.cx / 26 + 1) / 2, tm.tmHeight};
}

// The dialog made from a template against the template's data: its frame, font and size, and
// each control's class, id, styles, rectangle (the template's dialog units mapped by the
// system), text and place in the tab order.
void ExpectDialogFromTemplate(const DialogTemplate& data)
{
    CDialog dlg(data.id);
    const int result = RunModal(dlg, [&](HWND d) {
        EXPECT_EQ(Narrow(WindowText(d)), data.caption);
        const DWORD style = GetWindowLongW(d, GWL_STYLE);
        for (DWORD bit : {DWORD(WS_POPUP), DWORD(WS_CAPTION), DWORD(WS_SYSMENU), DWORD(DS_MODALFRAME)})
            EXPECT_TRUE(style & bit) << std::hex << bit;
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) << "fixed size";

        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(Narrow(font.lfFaceName), data.faceName);
        HDC screen = GetDC(nullptr);
        EXPECT_EQ(font.lfHeight, -MulDiv(data.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72));
        ReleaseDC(nullptr, screen);

        const SIZE units = FontBaseUnits(d);
        RECT unit{0, 0, 4, 8};
        MapDialogRect(d, &unit);
        EXPECT_EQ(unit.right, units.cx);
        EXPECT_EQ(unit.bottom, units.cy);

        RECT client, size{0, 0, data.cx, data.cy};
        GetClientRect(d, &client);
        MapDialogRect(d, &size);
        EXPECT_EQ(Show(client), Show(size));

        std::vector<HWND> tabStops;
        HWND child = GetWindow(d, GW_CHILD);
        for (const DialogItemTemplate& item : data.items) {
            SCOPED_TRACE(testing::Message() << "control " << item.id << " \"" << (item.text ? item.text : "") << "\"");
            ASSERT_TRUE(child) << "missing";
            EXPECT_EQ(ClassOf(child), ClassName(item.controlClass));
            EXPECT_EQ(WORD(GetDlgCtrlID(child)), WORD(item.id));
            const DWORD childStyle = GetWindowLongW(child, GWL_STYLE);
            const DWORD typeMask = item.controlClass == DialogControlClass::Static   ? SS_TYPEMASK
                                   : item.controlClass == DialogControlClass::Button ? BS_TYPEMASK
                                                                                     : ES_AUTOHSCROLL;
            EXPECT_EQ(childStyle & typeMask, item.style & typeMask);
            for (DWORD bit : {WS_CHILD, WS_VISIBLE, WS_GROUP, WS_TABSTOP})
                EXPECT_EQ(childStyle & bit, item.style & bit) << std::hex << bit;
            if (item.style & WS_TABSTOP)
                tabStops.push_back(child);

            // Positions and sizes are mapped each on its own, as the system places controls.
            RECT expected{item.x, item.y, item.cx, item.cy};
            MapDialogRect(d, &expected);
            expected.right += expected.left;
            expected.bottom += expected.top;
            RECT shown = InDialog(d, child);
            if (item.resourceId) {
                // An icon control takes the size of its icon: only its place is the template's.
                EXPECT_EQ(shown.left, expected.left);
                EXPECT_EQ(shown.top, expected.top);
            } else {
                EXPECT_EQ(Show(shown), Show(expected));
                if (item.controlClass != DialogControlClass::Edit) {
                    EXPECT_EQ(Narrow(WindowText(child)), item.text);
                }
            }
            child = GetWindow(child, GW_HWNDNEXT);
        }
        EXPECT_EQ(child, nullptr) << "more controls than the template has";

        // Tab goes round the tab stops in template order.
        ASSERT_FALSE(tabStops.empty());
        EXPECT_EQ(GetFocus(), tabStops.front());
        for (std::size_t i = 0; i < tabStops.size(); ++i)
            EXPECT_EQ(GetNextDlgTabItem(d, tabStops[i], FALSE), tabStops[(i + 1) % tabStops.size()]) << i;
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
}

}  // namespace

TEST(DialogLayout, StartSettingsFromItsTemplate) { ExpectDialogFromTemplate(*FindDialogTemplate(IDD_START_SETTINGS)); }

TEST(DialogLayout, AboutBoxFromItsTemplate) { ExpectDialogFromTemplate(*FindDialogTemplate(IDD_ABOUT_BOX)); }

// 9-point Ume P Gothic at 96 dpi, whose cell is one em as Windows' own face's: base units 7 × 12
// (the Qt backend's too), so 133 × 159 units are 233 × 239 pixels; 133 × 7 ÷ 4 and 159 × 12 ÷ 8
// end in a half pixel, so the rounding shows.
TEST(DialogLayout, NinePointPGothicSubstitute)
{
    CDialog dlg(IDD_START_SETTINGS);
    RunModal(dlg, [](HWND d) {
        HDC dc = GetDC(d);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)));
        // The face asked for keeps its name; the family is the one that serves it.
        std::vector<BYTE> metrics(GetOutlineTextMetricsW(dc, 0, nullptr));
        ASSERT_FALSE(metrics.empty());
        auto* otm = reinterpret_cast<OUTLINETEXTMETRICW*>(metrics.data());
        GetOutlineTextMetricsW(dc, UINT(metrics.size()), otm);
        SelectObject(dc, old);
        ReleaseDC(d, dc);
        EXPECT_EQ(Narrow(reinterpret_cast<const wchar_t*>(metrics.data() + std::size_t(otm->otmpFamilyName))),
                  "Ume P Gothic");
        RECT r{0, 0, 4, 8};
        MapDialogRect(d, &r);
        EXPECT_EQ(Show(r), Show(RECT{0, 0, 7, 12}));
        GetClientRect(d, &r);
        EXPECT_EQ(Show(r), Show(RECT{0, 0, 233, 239}));
        PressKey(d, VK_ESCAPE);
    });
}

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
