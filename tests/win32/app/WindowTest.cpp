#include <string>

#include "ShellFixture.h"
#include "platform/win32/WideText.h"
#include "res/ResourceIds.h"

namespace {
std::string MenuText(HMENU menu, UINT position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return Narrow(text);
}
}  // namespace

TEST_F(ShellTest, FrameHasTheOuterGeometryItsPreCreateWindowAsks)
{
    RECT outer{};
    GetWindowRect(frame, &outer);
    EXPECT_EQ(outer.left, 50);
    EXPECT_EQ(outer.top, 50);
    EXPECT_EQ(outer.right - outer.left, 500);
    EXPECT_EQ(outer.bottom - outer.top, 350);

    // The view fills the client area under the menu bar: what the frame's style leaves of it.
    RECT frameOfClient{0, 0, 0, 0};
    AdjustWindowRectEx(&frameOfClient, DWORD(GetWindowLongW(frame, GWL_STYLE)), TRUE,
                       DWORD(GetWindowLongW(frame, GWL_EXSTYLE)));
    const int width = 500 - (frameOfClient.right - frameOfClient.left);
    const int height = 350 - (frameOfClient.bottom - frameOfClient.top);
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    RECT inView{};
    GetWindowRect(view, &inView);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&inView), 2);
    EXPECT_EQ(inView.left, 0);
    EXPECT_EQ(inView.top, 0);
    EXPECT_EQ(inView.right, width);
    EXPECT_EQ(inView.bottom, height);
    EXPECT_EQ(GetParent(view), frame);
}

TEST_F(ShellTest, CaptionStyleAndIconAreTheProgramsOwn)
{
    EXPECT_EQ(WindowText(frame), L"Vorrin 2.0");
    const LONG style = GetWindowLongW(frame, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | FWS_ADDTOTITLE), 0);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(GetWindowLongW(view, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // The frame asks for no double-click messages; the view's are in InputTest.
    EXPECT_EQ(GetClassLongW(frame, GCL_STYLE) & CS_DBLCLKS, 0u);
    EXPECT_NE(GetClassLongPtrW(frame, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(frame, GCLP_HICONSM), 0);

    // Neither maximizing nor an attempt to resize changes the window.
    SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump(50);
    EXPECT_FALSE(IsZoomed(frame));
    RECT outer{};
    GetWindowRect(frame, &outer);
    EXPECT_EQ(outer.right - outer.left, 500);
    EXPECT_EQ(outer.bottom - outer.top, 350);
}

TEST_F(ShellTest, MenuBarComesFromTheMenuResource)
{
    struct Item {
        const char* text;
        UINT id;  // 0: a separator
    };
    const std::vector<std::pair<std::string, std::vector<Item>>> expected = {
        {"&Game", {{"Go to &title", IDM_GO_TO_TITLE}, {"", 0}, {"E&xit", ID_APP_EXIT}}},
        {"&Help", {{"&About \"Tovik\"...", ID_APP_ABOUT}}},
    };
    HMENU bar = GetMenu(frame);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), int(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(MenuText(bar, UINT(i)), expected[i].first);
        HMENU popup = GetSubMenu(bar, int(i));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), int(expected[i].second.size()));
        for (std::size_t j = 0; j < expected[i].second.size(); ++j) {
            SCOPED_TRACE(j);
            const Item& want = expected[i].second[j];
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
            ASSERT_TRUE(GetMenuItemInfoW(popup, UINT(j), TRUE, &info));
            EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, want.id == 0);
            if (want.id) {
                EXPECT_EQ(MenuText(popup, UINT(j)), want.text);
                EXPECT_EQ(info.wID, want.id);
                EXPECT_EQ(info.fState & MFS_DISABLED, 0u);
            }
        }
    }
}
