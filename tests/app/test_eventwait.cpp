// The wait of the count-up: events go on, the counter may wrap, nothing ends early.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/eventwait.h"

// Catches a wait of 0 that returns without handling the events already waiting.
TEST(EventWait, ZeroStillHandlesPendingEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    waitHandlingEvents(0);
    EXPECT_TRUE(ran);
}

// Catches a wait that ends at once, or never, when the tick counter wraps past 2^32 during it,
// and one that lets no events run while it waits.
TEST(EventWait, TickWrapNeitherEndsNorLengthensTheWait)
{
    for (std::uint32_t startAt : {0xFFFFFFF0u, 0xFFFFFFFFu, 0x7FFFFFF0u}) {
        const std::uint32_t base = startAt - systemTicks();
        const TickSource shifted = [base] { return base + systemTicks(); };
        int events = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] { ++events; });
        tick.start();
        const std::uint32_t start = shifted();
        waitHandlingEvents(30, shifted);
        const std::uint32_t passed = shifted() - start;
        EXPECT_GT(passed, 30u) << "start " << startAt;
        EXPECT_LT(passed, 5000u) << "start " << startAt;
        EXPECT_GT(events, 0);
    }
}
