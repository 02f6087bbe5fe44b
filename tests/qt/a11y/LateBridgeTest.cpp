#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "app/TovikApp.h"
#include "platform/qt/WndPeer.h"

// The program on a real X server with the accessibility bus, where Qt's bridge to assistive
// technology is real: it becomes active when it has connected, with the event loop, which on a
// busy machine is after the window was activated, the view focused and the title described.
namespace {

std::vector<std::string>* told = nullptr;

// What assistive technology is told of the window, the focus and what the screen says.
void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    const std::string name = iface->text(QAccessible::Name).toStdString();
    if (event->type() == QAccessible::StateChanged &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().active)
        told->push_back("active: " + name);
    else if (event->type() == QAccessible::Focus)
        told->push_back("focus: " + name);
    else if (event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
        told->push_back("said: " + name);
}

}  // namespace

TEST(LateBridge, AssistiveTechnologyThatComesAfterTheWindowIsToldOfItsFocusAndScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    ASSERT_TRUE(theApp.InitInstance());
    auto* window = dynamic_cast<QMainWindow*>(PeerWidget(AfxGetMainWnd()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) << "the bridge never connected";
    QTest::qWait(200);

    // The bridge made active now, as when it connects after the window: what it is told then.
    std::vector<std::string> heard;
    told = &heard;
    QAccessible::installUpdateHandler(Record);
    QAccessible::setActive(true);
    QTest::qWait(200);
    QAccessible::installUpdateHandler(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"active: Vorrin 2.0", "focus: タイトル",
                                               "said: タイトル。スペースキーかクリックで開始"}));
    theApp.ExitInstance();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
