// Waiting while the window goes on handling its events, without burning the processor.
#pragma once

#include <cstdint>
#include <functional>

// A millisecond tick counter that wraps at 2^32.
using TickSource = std::function<std::uint32_t()>;

// The monotonic clock of the machine, in milliseconds.
std::uint32_t systemTicks();

// Handles pending events at least once, then sleeps in the event loop until events arrive or
// more than `ms` milliseconds have passed. Time passed is the unsigned 32-bit difference of two
// readings, so a wrap of the counter neither ends nor lengthens the wait.
void waitHandlingEvents(int ms, const TickSource& ticks = systemTicks);
