// DOM helpers over emscripten::val.
#include "web/game/page.h"

#include "common/sizingarrow.h"
#include "web/game/language.h"
#include "web/pictures/names.h"

// Creates, places and fills page elements through emscripten::val. A val is a handle to a
// JavaScript object, so a function that takes one by value still changes the caller's element.
// Pictures pass through the language choice and the source lookup before they reach an img. For
// drawing, sharpCanvasContext sizes and scales a canvas so that drawSizingArrow can work in CSS
// pixels.
val document()
{
    return val::global("document");
}

val byId(const std::string& id)
{
    return document().call<val>("getElementById", id);
}

val makeElement(const std::string& tag, const std::string& id, val parent)
{
    val element = document().call<val>("createElement", tag);
    if (!id.empty())
        element.set("id", id);
    parent.call<void>("appendChild", element);
    return element;
}

// CSS applies left and top only to positioned elements, so the element needs a position other than
// static for this to move it.
void place(val element, int left, int top)
{
    val style = element["style"];
    style.set("left", std::to_string(left) + "px");
    style.set("top", std::to_string(top) + "px");
}

void placeAndSize(val element, int left, int top, int width, int height)
{
    place(element, left, top);
    val style = element["style"];
    style.set("width", std::to_string(width) + "px");
    style.set("height", std::to_string(height) + "px");
}

void setShown(val element, bool shown)
{
    element.set("hidden", !shown);
}

// Clipped to a single pixel instead of hidden, because the hidden attribute set by setShown would
// take the text from screen readers as well.
void readOnly(val element)
{
    val style = element["style"];
    style.set("position", std::string("absolute"));
    style.set("width", std::string("1px"));
    style.set("height", std::string("1px"));
    style.set("overflow", std::string("hidden"));
    style.set("clipPath", std::string("inset(50%)"));
    style.set("whiteSpace", std::string("nowrap"));
}

void setText(val element, const std::string& text)
{
    // textContent: a name typed by the player is never read as markup.
    element.set("textContent", text);
}

std::string appendAccelerated(val element, const std::string& caption)
{
    const std::size_t amp = caption.find('&');
    // Without an ampersand, or with one as the last character, the caption goes in unchanged and
    // no accelerator is returned. Otherwise "&Ja" becomes an empty text, an underlined "J" and
    // "a". The letter is taken as one byte, so it must be an ASCII character.
    if (amp == std::string::npos || amp + 1 >= caption.size()) {
        element.call<void>("append", caption);
        return {};
    }
    element.call<void>("append", caption.substr(0, amp));
    val key = makeElement("u", "", element);
    setText(key, caption.substr(amp + 1, 1));
    element.call<void>("append", caption.substr(amp + 2));
    return caption.substr(amp + 1, 1);
}

void showPicture(val img, const std::string& bitmapName, bool keyed, int width, int height)
{
    // A picture with words in it shows them in the page's language.
    const std::string stem = pictureStem(pictureForLanguage(bitmapName));
    const PictureSources sources = pictureSources(stem, keyed, width, height);
    img.call<void>("removeAttribute", std::string("data-srcset"));
    img.set("srcset", sources.srcset);
    img.set("src", sources.src);
    img.call<void>("setAttribute", std::string("data-picture"), stem);
    // Called last, when the element already carries its new sources and its data-picture stem.
    val::module_property("kw").call<void>("pickSet", img);
}

void clearPicture(val img)
{
    img.call<void>("removeAttribute", std::string("srcset"));
    img.call<void>("removeAttribute", std::string("data-srcset"));
    img.call<void>("removeAttribute", std::string("src"));
    img.call<void>("removeAttribute", std::string("data-picture"));
}

double pixelRatio()
{
    return val::global("window")["devicePixelRatio"].as<double>();
}

val sharpCanvasContext(val canvas, double side, val form)
{
    // The bounding rectangle includes CSS transforms and offsetWidth does not, so their quotient
    // is the scale the form is shown at. A form 400 wide shown at 200 gives 0.5; at a pixel ratio
    // of 2, k is 1 and a side of 40 gets 40 canvas pixels. The form must be laid out, or
    // offsetWidth is 0.
    const double scale = form.call<val>("getBoundingClientRect")["width"].as<double>() / form["offsetWidth"].as<double>();
    const double k = pixelRatio() * scale;
    const int pixels = static_cast<int>(side * k + 0.5);
    canvas.set("width", pixels);
    canvas.set("height", pixels);
    val ctx = canvas.call<val>("getContext", std::string("2d"));
    // Setting the canvas size resets its context, so the transform has to come after it.
    ctx.call<void>("setTransform", k, 0, 0, k, 0, 0);
    ctx.call<void>("clearRect", 0, 0, side, side);
    return ctx;
}

val makeOverlayCanvas(val parent)
{
    val canvas = makeElement("canvas", "", parent);
    canvas.set("className", std::string("finger"));
    canvas.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    return canvas;
}

void drawSizingArrow(val ctx, CellAxis axis, double length)
{
    ctx.call<void>("beginPath");
    const auto outline = sizingArrowOutline(axis, length);
    ctx.call<void>("moveTo", outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i)
        ctx.call<void>("lineTo", outline[i].x, outline[i].y);
    ctx.call<void>("closePath");
    ctx.set("fillStyle", std::string("#000"));
    ctx.call<void>("fill");
    // Stroked after the fill and centred on the outline, the line puts one unit of white outside
    // the black shape and covers one unit inside it.
    ctx.set("lineWidth", 2);
    ctx.set("lineJoin", std::string("miter"));
    ctx.set("strokeStyle", std::string("#fff"));
    ctx.call<void>("stroke");
}
