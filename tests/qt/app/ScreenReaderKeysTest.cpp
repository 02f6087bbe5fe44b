#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "platform/qt/WndPeer.h"
#include "tests/behaviour/shell/ShellTest.h"

// What Qt's bridge to screen readers does to the keys: it holds each key the window system reports
// until the screen reader has let it through, and then posts it to the window it was meant for,
// while a menu's Alt+letter acts as soon as the letter comes. A slow screen reader so hands the Alt
// of Alt+H on after the H has opened the Help menu.
TEST_F(ShellTest, AnAltHandedOnAfterItsMnemonicLeavesTheMenuOpen)
{
    auto* frame = dynamic_cast<QMainWindow*>(PeerWidget(shell.Frame()));
    ASSERT_NE(frame, nullptr);
    QWindow* window = frame->windowHandle();
    QTest::simulateEvent(window, true, Qt::Key_H, Qt::AltModifier, "h", false);
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu, frame->menuBar()->actions().at(1)->menu());

    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_TRUE(menu->isVisible());

    // The keys the player presses after it still reach the menu: Esc closes it.
    QTest::simulateEvent(menu->windowHandle(), true, Qt::Key_Escape, Qt::NoModifier, QString(), false);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
