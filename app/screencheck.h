// The start-up check that the screen is at least 800 x 600 pixels.
#pragma once

#include <QSize>

#include <functional>

// Returns only when the primary screen is large enough; otherwise shows the error box and
// ends the process with status 0.
void checkscreen();

// Where checkscreen reads the screen size; an empty function restores the primary screen.
void setScreenSizeSource(std::function<QSize()> source);
// How checkscreen ends the process; an empty function restores the real end of the process.
// A replacement must not return (a test throws); if it does, the process ends all the same.
void setScreenCheckExit(std::function<void(int)> exitProcess);
