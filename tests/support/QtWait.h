#pragma once

#include <functional>
#include <limits>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

// Runs the event loop until the condition holds or the time is up; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(2);
    }
    return true;
}

// Runs the event loop until an event posted now at the lowest priority has come: whatever was
// posted before it or while it waited has been handled then, the widgets' repaint requests
// included. A check that something did not happen looks after this, not after a fixed time.
inline bool HandlePostedEvents(int timeoutMs = 3000)
{
    struct Marker : QObject {
        bool reached = false;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            reached = true;
            return true;
        }
    } marker;
    QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), std::numeric_limits<int>::min());
    return WaitFor([&] { return marker.reached; }, timeoutMs);
}
