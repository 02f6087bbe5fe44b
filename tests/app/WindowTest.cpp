/*
 * Checks the main window's geometry, caption, style and menus on the live Qt widgets behind the
 * frame. ShellTest's SetUp starts the application for each test and waits until the window is
 * exposed and active, so frame margins and positions can be read at once. The tests read the
 * widgets without driving the game; one also tries to resize and maximize the window.
 */
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "ShellFixture.h"
#include "res/ResourceIds.h"

TEST_F(ShellTest, FrameHasTheOuterGeometryItsPreCreateWindowAsks)
{
    // The 500 by 350 asked for includes the window system's frame, whose margins vary, so the
    // inner size is worked out from them.
    const QMargins m = window->windowHandle()->frameMargins();
    EXPECT_EQ(window->frameGeometry(), QRect(50, 50, 500, 350));
    EXPECT_EQ(window->size(), QSize(500 - m.left() - m.right(), 350 - m.top() - m.bottom()));

    // The view fills the client area under the menu bar, and so does its canvas.
    const int menuHeight = window->menuBar()->height();
    EXPECT_GT(menuHeight, 0);
    EXPECT_EQ(QRect(view->mapTo(window, QPoint(0, 0)), view->size()),
              QRect(0, menuHeight, window->width(), window->height() - menuHeight));
    EXPECT_EQ(SurfaceOf(frame->GetActiveView())->Surface().size(), view->size());
}

TEST_F(ShellTest, CaptionAndStyleAreTheProgramsOwn)
{
    EXPECT_EQ(window->windowTitle(), QString("Vorrin 2.0"));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are how Qt holds a window at a fixed size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(window->findChildren<QStatusBar*>().isEmpty());
    EXPECT_FALSE(window->windowIcon().isNull());

    // Neither resizing nor maximizing changes the window.
    window->resize(640, 480);
    window->showMaximized();
    // The window system answers a maximize request later, so an immediate check could pass before
    // anything had happened.
    QTest::qWait(50);
    EXPECT_TRUE(WaitFor([&] { return !window->isMaximized(); }));
    EXPECT_EQ(window->frameGeometry(), QRect(50, 50, 500, 350));
}

TEST_F(ShellTest, MenuBarComesFromTheMenuResource)
{
    struct Item {
        QString text;
        UINT id;  // 0: a separator
    };
    const std::vector<std::pair<QString, std::vector<Item>>> expected = {
        {"&Game", {{"Go to &title", IDM_GO_TO_TITLE}, {"", 0}, {"E&xit", ID_APP_EXIT}}},
        {"&Help", {{"&About \"Tovik\"...", ID_APP_ABOUT}}},
    };
    const QList<QAction*> popups = window->menuBar()->actions();
    // Stops the test here on a mismatch, since the loop indexes popups by the expected count.
    ASSERT_EQ(popups.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popups[i]->text(), expected[i].first);
        const QList<QAction*> items = popups[i]->menu()->actions();
        ASSERT_EQ(items.size(), qsizetype(expected[i].second.size()));
        for (qsizetype j = 0; j < items.size(); ++j) {
            const Item& want = expected[i].second[std::size_t(j)];
            EXPECT_EQ(items[j]->isSeparator(), want.id == 0) << j;
            if (want.id) {
                // The text is compared with its mnemonic ampersand still in it.
                EXPECT_EQ(items[j]->text(), want.text);
                EXPECT_EQ(items[j]->data().toUInt(), want.id);
                EXPECT_TRUE(items[j]->shortcut().isEmpty());
            }
        }
    }
}
