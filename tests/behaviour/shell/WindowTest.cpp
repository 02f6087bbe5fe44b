#include "res/ResourceIds.h"
#include "tests/behaviour/shell/ShellTest.h"

using namespace probe;

TEST_F(ShellTest, FrameHasTheOuterGeometryItsPreCreateWindowAsks)
{
    const CRect outer = shell.FrameRect();
    EXPECT_TRUE(ExpectedRect(outer, CRect(50, 50, 550, 400)));

    // The view fills the client area under the menu bar: what the frame's borders, caption and
    // menu bar leave of it. A canvas of the view covers all of it.
    EXPECT_GT(shell.MenuBarHeight(), 0);
    const CRect view = shell.ViewRect();
    EXPECT_TRUE(ExpectedRect(view, shell.ClientWithin(outer)));
    EXPECT_EQ(shell.ViewCanvasSize(), CSize(view.Width(), view.Height()));
}

TEST_F(ShellTest, CaptionAndStyleAreTheProgramsOwn)
{
    EXPECT_EQ(shell.Caption(), "Vorrin 2.0");
    const FrameStyle style = shell.Style();
    EXPECT_TRUE(style.visible);
    EXPECT_TRUE(style.caption);
    EXPECT_TRUE(style.closeBox);
    EXPECT_TRUE(style.minimizeBox);
    EXPECT_FALSE(style.maximizeBox);
    EXPECT_FALSE(style.sizingBorder);
    EXPECT_TRUE(style.icon);
    EXPECT_FALSE(style.otherBars);

    // Maximizing changes nothing, also once what it queued has been handled.
    shell.TryToMaximize();
    EXPECT_TRUE(WaitFor([&] { return !shell.Maximized() && shell.FrameRect() == CRect(50, 50, 550, 400); }));
    HandlePending();
    EXPECT_FALSE(shell.Maximized());
    EXPECT_TRUE(ExpectedRect(shell.FrameRect(), CRect(50, 50, 550, 400)));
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
    const std::vector<Menu> bar = shell.MenuBar();
    ASSERT_EQ(bar.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bar[i].text, expected[i].first);
        ASSERT_EQ(bar[i].items.size(), expected[i].second.size());
        for (std::size_t j = 0; j < expected[i].second.size(); ++j) {
            SCOPED_TRACE(j);
            const Item& want = expected[i].second[j];
            const MenuItem& item = bar[i].items[j];
            EXPECT_EQ(item.id, want.id);
            EXPECT_EQ(item.text, want.text);
            if (want.id) {
                EXPECT_TRUE(item.enabled);
                EXPECT_FALSE(item.showsShortcut);  // the accelerators are no menu item's
            }
        }
    }
}
