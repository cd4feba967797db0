// How a wait for another program's lock on the highscore table passes the time.
#pragma once

#include <functional>

// Waits about `ms` milliseconds. By default the thread sleeps; a window hands in a wait that goes
// on handling its events, so it repaints and follows the pointer while the table is locked.
using TableLockWait = std::function<void(int ms)>;

// Sets the wait and returns the one set before; an empty function brings the sleep back.
TableLockWait setTableLockWait(TableLockWait wait);
// One pause of a wait for the lock, the way the wait that is set passes it.
void waitForTableLock(int ms);
