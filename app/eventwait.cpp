// The wait of the count-up.
#include "app/eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Measures time as milliseconds since the first reading and sleeps in nested event loops until
// more than the limit has passed.
std::uint32_t systemTicks()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return static_cast<std::uint32_t>(clock.elapsed());
}

void waitHandlingEvents(int ms, const TickSource& ticks)
{
    const std::uint32_t limit = ms < 0 ? 0u : static_cast<std::uint32_t>(ms);
    const std::uint32_t start = ticks();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        // Unsigned subtraction carries over a wrap: start 4294967290 and a reading of 5 give 11.
        const std::uint32_t passed = ticks() - start;
        if (passed > limit)
            return;
        // A precise timer: the default coarse one may fire up to 5 % early.
        QEventLoop loop;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // The extra one makes the passed time exceed the limit: limit 100 with 30 passed arms 71
        // ms.
        timer.start(static_cast<int>(limit - passed) + 1);
        loop.exec();
    }
}
