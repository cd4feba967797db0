// Canvases drawn at device resolution: the bevelled frame of panels and digit displays, and the digits.
#pragma once

#include "web/game/page.h"

// A canvas of width × height CSS pixels with as many pixels as the screen shows there; its
// context draws in CSS pixels.
val makeCanvas(const std::string& id, val parent, int left, int top, int width, int height);

// Gives the canvas as many pixels as the screen shows in width × height CSS pixels now, clearing
// it; its context draws in CSS pixels.
void fitCanvas(val canvas, int width, int height);

// The raised outer and lowered inner bevel, two pixels each, over a black face: the frame of
// the panels and the digit displays. Returns nothing; the face starts 4 pixels in.
void drawFrame(val canvas, int width, int height);

// The LED counter: `length` cells of the digit strip right-aligned inside the frame.
class DigitDisplay {
public:
    DigitDisplay() = default;
    DigitDisplay(const std::string& id, val parent, int left, int top, int length);
    void setValue(int value);
    int value() const { return value_; }
    void draw() const;
    // Drawn anew at the screen's present pixel ratio.
    void redraw() const;

private:
    val canvas_ = val::undefined();
    int length_ = 1;
    int value_ = 0;
    int width_ = 0;
    int height_ = 0;
};

// Waits for the digit strip at the screen's resolution, which the page started loading at once.
void loadDigitStrip();
