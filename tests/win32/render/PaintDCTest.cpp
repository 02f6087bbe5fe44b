#include <gtest/gtest.h>

#include "platform/PaintDC.h"
#include "platform/win32/GdiCanvas.h"
#include "platform/win32/WndPeer.h"

namespace {

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

TEST(PaintDC, BracketsOnePaintCycleAndDrawsNothingItself)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TovikPaintTest";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(0, L"TovikPaintTest", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CWnd wnd;
    AttachPeer(wnd, MakeWndPeer(hwnd));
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
    AttachPeer(wnd, nullptr);
    DestroyWindow(hwnd);
}
