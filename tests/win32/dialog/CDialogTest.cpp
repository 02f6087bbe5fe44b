/*
 * Checks how a modal dialog treats its surroundings: a template that cannot be found shows no
 * window, and an owner is disabled during the loop, keeps painting and is enabled afterwards. The
 * owner is a bare window whose procedure counts its paints.
 */
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "app/StartSettingsDlg.h"

namespace {

// A plain top-level window of the test's own, standing in for the main window.
struct OwnerWindow {
    // Static because the window procedure has no object to reach; it is never reset, so compare it
    // with an earlier reading.
    static inline int paints = 0;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_PAINT)
            ++paints;
        // The default handling validates the window; without it WM_PAINT would keep coming and
        // Pump would not end.
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    OwnerWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TovikTestOwner";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 500, 350,
                               nullptr, nullptr, wc.hInstance, nullptr);
        AttachPeer(wnd, MakeWndPeer(hwnd));
    }
    ~OwnerWindow()
    {
        AttachPeer(wnd, nullptr);
        DestroyWindow(hwnd);
    }
    HWND hwnd;
    CWnd wnd;
};

}  // namespace

TEST(CDialog, MissingTemplateGivesMinusOneAndShowsNothing)
{
    CDialog dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(ShownDialogWindows().empty());
    EXPECT_EQ(PeerHwnd(&dlg), nullptr);
}

// The dialog is owned by its parent, which is disabled while it runs but still repainted.
TEST(CDialog, BlocksItsOwnerWhichStillPaints)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.hwnd);
    CStartSettingsDlg dlg(&owner.wnd);
    dlg.m_nFromNumber = 1;
    const int result = RunModal(dlg, [&](HWND d) {
        EXPECT_EQ(GetWindow(d, GW_OWNER), owner.hwnd);
        EXPECT_FALSE(IsWindowEnabled(owner.hwnd));
        const int paints = OwnerWindow::paints;
        // This only marks the window; the WM_PAINT comes out of the queue in Pump.
        InvalidateRect(owner.hwnd, nullptr, TRUE);
        Pump(d);
        EXPECT_GT(OwnerWindow::paints, paints);
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd)) << "the owner takes input again";
    EXPECT_EQ(dlg.m_nFromNumber, 1);
}
