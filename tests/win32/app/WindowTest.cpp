#include <windows.h>

#include "platform/win32/WndPeer.h"
#include "tests/behaviour/shell/ShellTest.h"

// What only Windows has: the frame's and the view's window classes and styles as the system keeps
// them.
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
