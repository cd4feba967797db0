// Elements of the page made and changed from C++: places in CSS pixels, pictures with their finer set.
#pragma once

#include <emscripten/val.h>

#include <string>

#include "engine/axis.h"

using emscripten::val;

val document();
val byId(const std::string& id);
// A new element with `id` (none when empty) appended to `parent`.
val makeElement(const std::string& tag, const std::string& id, val parent);
void place(val element, int left, int top);
void placeAndSize(val element, int left, int top, int width, int height);
void setShown(val element, bool shown);
void setText(val element, const std::string& text);
// Out of sight but read by a screen reader, taking no room: the live region, the counters' names,
// the highscore table's rows.
void readOnly(val element);
// Appends a caption such as "&Ja": J underlined. Returns the accelerator letter, or nothing.
std::string appendAccelerated(val element, const std::string& caption);

// Gives an img element the picture made from assets/pictures/NAME.bmp ("board.bmp"): the PNG of
// the same pixels at a device pixel ratio of 1 (keyed: without the bottom-left pixel's colour),
// the picture at twice the resolution above 1. A stretched picture comes already stretched to
// width × height at a ratio of 1, as the desktop stretches it.
void showPicture(val img, const std::string& bitmapName, bool keyed, int width = 0, int height = 0);
void clearPicture(val img);

// The device pixel ratio of the page.
double pixelRatio();
// The 2D context of `canvas`, a square of `side` CSS pixels inside `form`, ready to draw on in CSS
// pixels at the screen's own resolution, also where the page is shown scaled down; cleared.
val sharpCanvasContext(val canvas, double side, val form);
// A canvas above every control of `parent`, taking no input and telling nothing to a screen reader.
val makeOverlayCanvas(val parent);
// Draws the sizing arrow of `axis` centred on the context's origin, `length` pixels from tip to
// tip, black with a white rim like the pointer's.
void drawSizingArrow(val context, CellAxis axis, double length);
