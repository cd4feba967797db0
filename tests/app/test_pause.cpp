// The wait of the count-up: events go on, the counter may wrap, nothing ends early.
#include <gtest/gtest.h>

#include <QTimer>

#include "app/pause.h"

// Catches a wait of 0 that returns without handling the events already waiting.
TEST(Pause, ZeroStillHandlesPendingEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    pause(0);
    EXPECT_TRUE(ran);
}

// Catches a wait that ends early or late when the tick counter wraps past 2^32, and one that
// does not let events run while it waits: a timer advances a fake counter in steps of 5 ms.
TEST(Pause, TickWrapNeitherEndsNorLengthensTheWait)
{
    for (std::uint32_t start : {0u, 0xFFFFFFF0u, 0xFFFFFFFFu, 0x7FFFFFFBu}) {
        std::uint32_t now = start;
        QTimer advance;
        advance.setInterval(1);
        QObject::connect(&advance, &QTimer::timeout, [&] { now += 5; });
        advance.start();
        pause(20, [&] { return now; });
        advance.stop();
        EXPECT_EQ(now - start, 25u) << "start " << start;
    }
}
