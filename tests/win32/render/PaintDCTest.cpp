#include <utility>

#include <gtest/gtest.h>

#include "platform/PaintDC.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WndPeer.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A visible window of a plain class of the test's own, with a CWnd attached.
class PlainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PlainWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"TovikPaintTest";
        RegisterClassW(&windowClass);
        hwnd = CreateWindowExW(0, L"TovikPaintTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
        ASSERT_NE(hwnd, nullptr);
        AttachPeer(wnd, MakeWndPeer(hwnd));
    }
    void TearDown() override
    {
        AttachPeer(wnd, nullptr);
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    HWND hwnd = nullptr;
    CWnd wnd;
};

}  // namespace

TEST_F(PlainWindow, PaintDCBracketsOnePaintCycleAndDrawsNothingItself)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    ASSERT_TRUE(GetUpdateRect(hwnd, nullptr, FALSE));
    {
        CPaintDC paint(&wnd);
        EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE)) << "the cycle has begun: the update region is taken";
        EXPECT_EQ(CanvasHdc(paint), nullptr);
        EXPECT_FALSE(paint.Rectangle(0, 0, 10, 10));
        EXPECT_FALSE(paint.TextOut(0, 0, "x"));
    }
    {
        CWnd unattached;
        CPaintDC nothing(&unattached);  // no window: no cycle, and nothing breaks
        CPaintDC none(nullptr);
    }
}

// The window's context is the canvas's for as long as the canvas lives: given back by ReleaseDC,
// or when the canvas is deleted without it.
TEST_F(PlainWindow, AWindowCanvasHoldsTheWindowsContextUntilItGoes)
{
    const std::pair<const char*, void (*)(CWnd&, CDC*)> ends[] = {
        {"ReleaseDC", [](CWnd& window, CDC* dc) { EXPECT_EQ(window.ReleaseDC(dc), 1); }},
        {"delete", [](CWnd&, CDC* dc) { delete dc; }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        CDC* dc = wnd.GetDC();
        HDC hdc = CanvasHdc(*dc);
        ASSERT_NE(hdc, nullptr);
        EXPECT_EQ(WindowFromDC(hdc), hwnd);
        end(wnd, dc);
        EXPECT_EQ(WindowFromDC(hdc), nullptr);
    }
    CWnd unattached;
    CDC* none = unattached.GetDC();
    EXPECT_EQ(CanvasHdc(*none), nullptr);
    EXPECT_EQ(unattached.ReleaseDC(none), 1);
}

// The CWnd is found from its window, and goes with it.
TEST_F(PlainWindow, AWindowDestroyedBehindTheLayersBackFindsNoCWnd)
{
    EXPECT_EQ(WndFromHwnd(hwnd), &wnd);
    DestroyWindow(hwnd);
    EXPECT_EQ(WndFromHwnd(hwnd), nullptr);
}
