#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "app/TovikApp.h"
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/qt/FrameWidget.h"
#include "platform/qt/WndPeer.h"

// The shell on a real X server (xcb), where the window system, not Qt's offscreen platform,
// tells a window it is exposed.
namespace {

// Counts the paint events each widget receives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int Of(const QObject* widget) const
    {
        int n = 0;
        for (const QObject* painted : m_painted)
            n += painted == widget;
        return n;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.push_back(watched);
        return false;
    }

private:
    std::vector<const QObject*> m_painted;
};

// Everything the window system sends within this time is handled.
void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QTest::qWait(10);
}

}  // namespace

TEST(FirstPaint, TheTitleIsPaintedOnceAtStartAndAgainWhenUncovered)
{
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    PaintCounter paints;
    ASSERT_TRUE(theApp.InitInstance());
    auto* window = dynamic_cast<QMainWindow*>(PeerWidget(AfxGetMainWnd()));
    ASSERT_NE(window, nullptr);
    QWidget* view = PeerWidget(static_cast<CFrameWnd*>(AfxGetMainWnd())->GetActiveView());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Settle(500);
    EXPECT_EQ(paints.Of(view), 1);

    // A window over the view, then gone: the X server asks for the uncovered part again.
    {
        QWidget cover(nullptr, Qt::ToolTip);
        cover.setGeometry(QRect(window->mapToGlobal(view->geometry().topLeft()), QSize(200, 100)));
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        Settle(200);
    }
    Settle(500);
    EXPECT_EQ(paints.Of(view), 2);
    theApp.ExitInstance();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
