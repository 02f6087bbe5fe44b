#include <algorithm>

#include <windows.h>

#include "platform/win32/WndPeer.h"
#include "tests/behaviour/shell/ShellTest.h"
#include "tests/win32/support/DibSection.h"

// What only Windows has: the frame's and the view's window classes and styles as the system keeps
// them, and the frame's background.
TEST_F(ShellTest, TheWindowClassesAndStylesAreTheFramesAndTheViewsOwn)
{
    HWND frame = PeerHwnd(shell.Frame());
    HWND view = PeerHwnd(shell.View());
    // The frame's own style bit for its caption is the layer's: it does not reach the system.
    EXPECT_EQ(GetWindowLongW(frame, GWL_STYLE) & FWS_ADDTOTITLE, 0);
    EXPECT_EQ(GetParent(view), frame);
    EXPECT_EQ(GetWindowLongW(view, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // The view's class takes double clicks, so that the second press of one is no press; the
    // frame's asks for none.
    EXPECT_NE(GetClassLongW(view, GCL_STYLE) & CS_DBLCLKS, 0u);
    EXPECT_EQ(GetClassLongW(frame, GCL_STYLE) & CS_DBLCLKS, 0u);
    EXPECT_NE(GetClassLongPtrW(frame, GCLP_HICONSM), 0);
}

// Before the view's first paint the window shows the frame's client area as the frame erases it:
// white, as the view's own background, and not whatever was on the screen there.
TEST_F(ShellTest, TheFrameErasesItsClientAreaWhite)
{
    HWND frame = PeerHwnd(shell.Frame());
    RECT client{};
    GetClientRect(frame, &client);
    DibSection erased(client.right, client.bottom);
    PatBlt(erased.Hdc(), 0, 0, client.right, client.bottom, BLACKNESS);
    EXPECT_NE(SendMessageW(frame, WM_ERASEBKGND, WPARAM(erased.Hdc()), 0), 0);
    GdiFlush();
    const std::size_t count = std::size_t(client.right) * std::size_t(client.bottom);
    const auto white = [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; };
    EXPECT_EQ(std::size_t(std::count_if(erased.Bits(), erased.Bits() + count, white)), count);
}
