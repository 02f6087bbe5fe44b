/*
 * Drives the about box through its real modal loop and compares what the system shows with the
 * template's data. The tests that open the box hand RunModal a lambda, which runs once the dialog
 * is up with the focus and has to close it before returning. The helpers reach controls by
 * position and measure drawn pixels, so the credits are checked as painted and not just as stored
 * text.
 */
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "app/AboutDlg.h"
#include "platform/win32/WideText.h"
#include "res/DialogTemplate.h"
#include "res/ResourceIds.h"

namespace {

// Counts from 0 in the order the system keeps the children, which for a fresh dialog is the
// template's, so Item(d, 3) goes with data.items[3]. Null when there are too few children.
HWND Item(HWND d, int index)
{
    HWND child = GetWindow(d, GW_CHILD);
    for (int i = 0; i < index && child; ++i)
        child = GetWindow(child, GW_HWNDNEXT);
    return child;
}

// The leftmost and rightmost columns with dark pixels in a band of the window's client area.
std::pair<int, int> InkExtent(HWND window, RECT band)
{
    HDC dc = GetDC(window);
    int left = -1, right = -1;
    for (int x = band.left; x < band.right; ++x)
        for (int y = band.top; y < band.bottom; ++y) {
            const COLORREF c = GetPixel(dc, x, y);
            // Dark means the channels add up to less than 384: a grey of 127 (381) counts, one of
            // 128 does not. With no dark pixel both results stay -1.
            if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    ReleaseDC(window, dc);
    return {left, right};
}

int TextWidth(HWND window, const std::wstring& text)
{
    HDC dc = GetDC(window);
    // A DC from GetDC starts with the system font, so the window's own is selected before
    // measuring. The text is measured literally, with the width of every & in it.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size.cx;
}

}  // namespace

TEST(CAboutDlg, UsesTemplate100AndReportsTheBaseRuntimeClass)
{
    CAboutDlg dlg;
    EXPECT_EQ(dlg.GetTemplateId(), IDD_ABOUT_BOX);
    EXPECT_EQ(dlg.GetRuntimeClass(), &CDialog::runtimeClass);
    EXPECT_EQ(CDialog::runtimeClass.m_pBaseClass, &CWnd::runtimeClass);
}

// Enter and OK end the box with IDOK; Esc and the close box (the system menu's Close sends the
// same command) with IDCANCEL.
TEST(CAboutDlg, EveryWayOfClosing)
{
    struct Way {
        const char* name;
        void (*close)(HWND);
        int result;
    };
    const Way ways[] = {
        {"Enter", [](HWND d) { PressKey(d, VK_RETURN); }, IDOK},
        {"Esc", [](HWND d) { PressKey(d, VK_ESCAPE); }, IDCANCEL},
        {"OK", [](HWND d) { Click(d, IDOK); }, IDOK},
        {"close box",
         [](HWND d) {
             PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0);
             Pump(d);
         },
         IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // A new dialog for each way, so no state carries over from the round before.
        CAboutDlg dlg;
        const int result = RunModal(dlg, [&](HWND d) {
            EXPECT_EQ(WindowText(d), L"Tovikのﾊﾞｰｼﾞｮﾝ情報");
            EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK)) << "OK is the only tab stop";
            EXPECT_EQ(GetNextDlgTabItem(d, GetFocus(), FALSE), GetFocus());
            EXPECT_EQ(SendMessageW(d, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
            way.close(d);
        });
        EXPECT_EQ(result, way.result);
    }
}

TEST(CAboutDlg, ShowsTheCreditsWithOneAmpersandAndTheIcon)
{
    CAboutDlg dlg;
    const DialogTemplate& data = *FindDialogTemplate(IDD_ABOUT_BOX);
    RunModal(dlg, [&](HWND d) {
        HWND credits = Item(d, 1);
        EXPECT_EQ(WindowText(credits), Widen(data.items[1].text));
        EXPECT_EQ(GetWindowLongW(credits, GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
        EXPECT_EQ(WindowText(Item(d, 2)), Widen(data.items[2].text));

        // Line 7 of the credits as drawn: centred, and as wide as its text with one ampersand.
        UpdateWindow(d);
        HDC dc = GetDC(credits);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(d, WM_GETFONT, 0, 0)));
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(credits, dc);
        RECT client;
        GetClientRect(credits, &client);
        const RECT line7{0, 6 * tm.tmHeight, client.right, 7 * tm.tmHeight};
        const auto [left, right] = InkExtent(credits, line7);
        ASSERT_GE(left, 0) << "nothing drawn";
        const int oneAmpersand = TextWidth(d, L"プログラム &グラフィック");
        const int twoAmpersands = TextWidth(d, L"プログラム &&グラフィック");
        // Both columns are inclusive, hence the + 1; the 3 pixels allow for blank edges of the
        // outer glyphs.
        EXPECT_NEAR(right - left + 1, oneAmpersand, 3);
        EXPECT_LT(right - left + 1, twoAmpersands - 3);
        // Equal margins: in a client area 200 wide, ink from 50 to 149 leaves 50 on each side.
        EXPECT_NEAR(left, client.right - 1 - right, 3) << "centred";

        HWND icon = Item(d, 3);
        EXPECT_EQ(GetWindowLongW(icon, GWL_STYLE) & SS_TYPEMASK, SS_ICON);
        const auto shown = reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0));
        RECT at{data.items[3].x, data.items[3].y, 0, 0};
        MapDialogRect(d, &at);
        RECT r;
        GetWindowRect(icon, &r);
        // GetWindowRect gives screen coordinates; the RECT is mapped as its two corner points to
        // compare with the template's place.
        MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, at.left);
        EXPECT_EQ(r.top, at.top);
#ifdef TOVIK_HAS_WIN32_RESOURCES
        // The icon resource 128 of the program, at its own size.
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
#else
        // Without the program's Windows resources linked in, the control stays empty.
        EXPECT_EQ(shown, nullptr);
#endif
        PressKey(d, VK_RETURN);
    });
}
