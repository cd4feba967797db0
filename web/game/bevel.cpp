// Frames and LED counters on canvases.
#include "web/game/bevel.h"

#include <emscripten.h>


#include "common/digitcells.h"

namespace {

const char* const lightColour = "#ffffff";
const char* const darkColour = "#9f9f9f";

void ring(val context, int& left, int& top, int& width, int& height, const char* first, const char* second)
{
    // Filled one-pixel rectangles land on whole device pixels; the top-right and bottom-left
    // corners take the second colour.
    const int r = left + width - 1, b = top + height - 1;
    context.set("fillStyle", std::string(first));
    context.call<void>("fillRect", left, top, 1, b - top);
    context.call<void>("fillRect", left, top, r - left, 1);
    context.set("fillStyle", std::string(second));
    context.call<void>("fillRect", r, top, 1, b - top + 1);
    context.call<void>("fillRect", left, b, r - left + 1, 1);
    ++left;
    ++top;
    width -= 2;
    height -= 2;
}

} // namespace

EM_ASYNC_JS(void, kwAwaitStrip, (), { await Module['kw'].stripReady; });

void loadDigitStrip()
{
    kwAwaitStrip();
}

val makeCanvas(const std::string& id, val parent, int left, int top, int width, int height)
{
    val canvas = makeElement("canvas", id, parent);
    placeAndSize(canvas, left, top, width, height);
    fitCanvas(canvas, width, height);
    return canvas;
}

void fitCanvas(val canvas, int width, int height)
{
    const double ratio = pixelRatio();
    canvas.set("width", static_cast<int>(width * ratio + 0.5));
    canvas.set("height", static_cast<int>(height * ratio + 0.5));
    val context = canvas.call<val>("getContext", std::string("2d"));
    context.call<void>("setTransform", ratio, 0, 0, ratio, 0, 0);
    context.set("imageSmoothingEnabled", ratio != 1.0 && ratio != 2.0);
}

void drawFrame(val canvas, int width, int height)
{
    val context = canvas.call<val>("getContext", std::string("2d"));
    int left = 0, top = 0;
    for (int i = 0; i < 2; ++i)
        ring(context, left, top, width, height, lightColour, darkColour);
    for (int i = 0; i < 2; ++i)
        ring(context, left, top, width, height, darkColour, lightColour);
    context.set("fillStyle", std::string("#000000"));
    context.call<void>("fillRect", left, top, width, height);
}

namespace {
// The desktop display's frame: a raised and a lowered bevel of 2 pixels each; 2 pixels of margin.
constexpr int frameInset = 4;
constexpr int margin = 2;

DigitCellSize stripCell()
{
    val kw = val::module_property("kw");
    const int scale = kw["stripScale"].as<int>();
    return digitCellSize(kw["strip"]["naturalWidth"].as<int>() / scale, kw["strip"]["naturalHeight"].as<int>() / scale);
}
} // namespace

DigitDisplay::DigitDisplay(const std::string& id, val parent, int left, int top, int length)
    : length_(clampDigitLength(length))
{
    const DigitCellSize size = digitDisplaySize(frameInset, margin, length_, stripCell());
    width_ = size.width;
    height_ = size.height;
    canvas_ = makeCanvas(id, parent, left, top, width_, height_);
    canvas_.call<void>("setAttribute", std::string("role"), std::string("img"));
    draw();
}

void DigitDisplay::setValue(int value)
{
    value_ = digitMagnitude(value);
    draw();
}

void DigitDisplay::redraw() const
{
    fitCanvas(canvas_, width_, height_);
    draw();
}

void DigitDisplay::draw() const
{
    // The number, for screen readers and for anyone reading the page rather than its pixels.
    canvas_.call<void>("setAttribute", std::string("aria-label"), std::to_string(value_));
    // Cleared first: at a fractional pixel ratio the frame's edges are blended, and drawing them
    // over the last value's would darken them a little more each time.
    canvas_.call<val>("getContext", std::string("2d")).call<void>("clearRect", 0, 0, width_, height_);
    drawFrame(canvas_, width_, height_);
    val kw = val::module_property("kw");
    val strip = kw["strip"];
    const int scale = kw["stripScale"].as<int>();
    const DigitCellSize cell = stripCell();
    val context = canvas_.call<val>("getContext", std::string("2d"));
    const std::vector<int> cells = digitCells(value_, length_);
    for (int position = 0; position < static_cast<int>(cells.size()); ++position)
        context.call<void>("drawImage", strip, cells[position] * cell.width * scale, 0, cell.width * scale,
                           cell.height * scale, frameInset + digitCellLeft(position, margin, cell.width),
                           frameInset + digitCellTop(margin), cell.width, cell.height);
}
