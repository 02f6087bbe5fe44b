/*
 * Runs the Qt event loop for a test, for a settling time or until a condition holds.
 */
#include "tests/probe/Events.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace probe {

void Pump(int settleMs)
{
    QApplication::processEvents();
    if (settleMs > 0)
        QTest::qWait(settleMs);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Tested after the condition, so one that already holds succeeds even with a timeout of 0.
        if (clock.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(2);
    }
    return true;
}

}  // namespace probe
