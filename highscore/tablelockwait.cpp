// The wait for the table's lock: a sleep unless a window hands in its own.
#include "highscore/tablelockwait.h"

#include <chrono>
#include <thread>
#include <utility>

namespace {

TableLockWait& currentWait()
{
    static TableLockWait wait;
    return wait;
}

} // namespace

TableLockWait setTableLockWait(TableLockWait wait)
{
    return std::exchange(currentWait(), std::move(wait));
}

void waitForTableLock(int ms)
{
    // A copy: the wait may run the window's events, which may set another wait meanwhile.
    const TableLockWait wait = currentWait();
    if (wait)
        wait(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
