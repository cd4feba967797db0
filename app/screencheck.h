// The start-up check that the screen is at least 800 x 600 pixels.
#pragma once

#include <QSize>

#include <functional>

class Dialogs;

// The size of the primary screen in pixels; 0 x 0 without one, and an invalid size where its
// scale leaves no usable pixels (a scale factor of 0 or below).
QSize primaryScreenSize();

// Ends the process at once with `status`, flushing the standard streams first.
[[noreturn]] void endProcess(int status);

// Returns only when `screenSize` is large enough; otherwise shows the error box (on standard error
// where the size is invalid, since no box could be seen) and ends the process with status 0
// through `exitProcess`. A replacement that returns (a test throws) still
// ends the process.
void checkscreen(Dialogs& dialogs, QSize screenSize, const std::function<void(int)>& exitProcess = endProcess);
