// Tests of the digit display: frames, cells, the size rule, placement, its own strip, repainting, scaling.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "controls/devicepicture.h"
#include "controls/digitspanel.h"
#include "controltestutil.h"

using namespace controltest;

namespace {

std::unique_ptr<TDigitsPanel> makeDisplay(int length, const QImage* strip = nullptr, QWidget* parent = nullptr)
{
    auto display = std::make_unique<TDigitsPanel>(parent);
    display->setPalette(framePalette());
    display->setLength(length);
    if (strip)
        display->setDigits(strip);
    return display;
}

// The cells as text: a digit for cells 0..9, a blank for cell 10, ? for a cell that matches none.
QString readCells(const QImage& image, const QImage& strip, int inset, int margin, int length)
{
    const int cw = strip.width() / 11, ch = strip.height();
    QString text;
    for (int i = 0; i < length; ++i) {
        const QImage shown = image.copy(inset + margin + i * (cw + margin), inset + margin, cw, ch);
        QChar found = '?';
        for (int k = 0; k < 11; ++k)
            if (shown == strip.copy(k * cw, 0, cw, ch))
                found = k == 10 ? QChar(' ') : QChar('0' + k);
        text += found;
    }
    return text;
}

// Every pixel inside the frame that no cell covers shows the fill colour.
bool gapsShowFill(const QImage& image, const QImage& strip, int inset, int margin, int length, QColor fill)
{
    const int cw = strip.width() / 11, ch = strip.height();
    for (int y = inset; y < image.height() - inset; ++y)
        for (int x = inset; x < image.width() - inset; ++x) {
            const int cx = x - inset - margin, cy = y - inset - margin;
            const bool inCell = cx >= 0 && cy >= 0 && cy < ch && cx % (cw + margin) < cw && cx / (cw + margin) < length;
            if (!inCell && (image.pixel(x, y) | 0xff000000) != fill.rgb())
                return false;
        }
    return true;
}

bool fullyPainted(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000) == (unpainted | 0xff000000))
                return false;
    return true;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A shown window for tests that need the control's move and resize events and its paints.
struct ShownWindow {
    QWidget window;
    ShownWindow()
    {
        window.resize(400, 300);
        window.show();
        settle();
    }
};

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Catches rings drawn as lines of the wrong length, swapped colour pairs, corners in the first colour,
// a bvSpace or BevelWidth 0 drawn wrongly, and a fill that misses the margins.
TEST(DigitsPanel, FramesArePaintedRingByRing)
{
    struct Case {
        const char* name;
        TBevelCut outer, inner;
        int width, margin;
        QStringList picture;
    };
    const std::vector<Case> cases = {
        {"defaults", bvRaised, bvLowered, 2, 2,
         {"HHHHHHHHHHHS", "HHHHHHHHHHSS", "HHSSSSSSSHSS", "HHSSSSSSHHSS", "HHSS....HHSS", "HHSS....HHSS",
          "HHSS....HHSS", "HHSS....HHSS", "HHSHHHHHHHSS", "HHHHHHHHHHSS", "HSSSSSSSSSSS", "SSSSSSSSSSSS"}},
        {"lowered outer only", bvLowered, bvNone, 1, 1, {"SSSH", "S..H", "S..H", "HHHH"}},
        {"lowered inner only", bvNone, bvLowered, 1, 1, {"SSSH", "S..H", "S..H", "HHHH"}},
        {"space is raised", bvSpace, bvSpace, 1, 0, {"HHHS", "HHSS", "HSSS", "SSSS"}},
        {"width 0", bvRaised, bvLowered, 0, 2, {"....", "....", "....", "...."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto display = makeDisplay(1);
        display->setBevelOuter(c.outer);
        display->setBevelInner(c.inner);
        display->setBevelWidth(c.width);
        display->setMargin(c.margin);
        EXPECT_EQ(frameText(render(*display), Qt::black), c.picture);
    }
}

// Catches a wrong field width, digits cut from the wrong end, a sign drawn or kept, INT_MIN overflowing,
// cells taken from the wrong place of the strip, and unpainted or wrongly filled gaps.
TEST(DigitsPanel, ShowsTheMagnitudeRightAlignedAndCutToLength)
{
    struct Case {
        int value, length;
        const char* shown;
        int readBack;
    };
    const std::vector<Case> cases = {
        {0, 5, "    0", 0},
        {-37, 5, "   37", 37},
        {123456, 5, "12345", 123456},
        {10, 1, "1", 10},
        {7, 1, "7", 7},
        {99999, 5, "99999", 99999},
        {-1, 8, "       1", 1},
        {1234567890, 8, "12345678", 1234567890},
        {INT_MAX, 8, "21474836", INT_MAX},
        {-INT_MAX, 5, "21474", INT_MAX},
        {INT_MIN, 8, "21474836", INT_MAX},
    };
    const QImage strip = makeStrip(14, 19);
    const QColor fill(0x11, 0x77, 0x33);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.length);
        auto display = makeDisplay(c.length, &strip);
        display->setColor(fill);
        display->setValue(c.value);
        EXPECT_EQ(display->Value(), c.readBack);
        const QImage image = render(*display);
        EXPECT_TRUE(fullyPainted(image));
        EXPECT_EQ(readCells(image, strip, 4, 2, c.length), QString(c.shown));
        EXPECT_TRUE(gapsShowFill(image, strip, 4, 2, c.length, fill));
    }
}

// Catches a wrong size formula, bevels counted that are off, cell width not rounded down, out-of-range
// lengths and widths stored as given.
TEST(DigitsPanel, SizeFollowsTheRule)
{
    struct Case {
        const char* name;
        int stripWidth, stripHeight;
        int length, bevelWidth, margin;
        TBevelCut outer, inner;
        QSize size;
    };
    const std::vector<Case> cases = {
        {"no strip, 5 positions", 0, 0, 5, 2, 2, bvRaised, bvLowered, {20, 12}},
        {"no strip, 1 position", 0, 0, 1, 2, 2, bvRaised, bvLowered, {12, 12}},
        {"strip, 5 positions", 154, 19, 5, 2, 2, bvRaised, bvLowered, {90, 31}},
        {"strip, 1 position", 154, 19, 1, 2, 2, bvRaised, bvLowered, {26, 31}},
        {"160 wide strip", 160, 19, 5, 2, 2, bvRaised, bvLowered, {90, 31}},
        {"one bevel", 154, 19, 5, 2, 2, bvNone, bvLowered, {86, 27}},
        {"no bevels", 154, 19, 5, 2, 2, bvNone, bvNone, {82, 23}},
        {"bevel width 0", 154, 19, 5, 0, 2, bvRaised, bvLowered, {82, 23}},
        {"bevel width 3, margin 0", 154, 19, 2, 3, 0, bvRaised, bvSpace, {40, 31}},
        {"length 0 clamps to 1", 154, 19, 0, 2, 2, bvRaised, bvLowered, {26, 31}},
        {"length 9 clamps to 8", 154, 19, 9, 2, 2, bvRaised, bvLowered, {138, 31}},
        {"negative margin clamps to 0", 154, 19, 1, 2, -4, bvRaised, bvLowered, {22, 27}},
        {"bevel width 300 clamps to 255", 0, 0, 1, 300, 0, bvRaised, bvNone, {510, 510}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto display = makeDisplay(1);
        display->setBevelOuter(c.outer);
        display->setBevelInner(c.inner);
        display->setBevelWidth(c.bevelWidth);
        display->setMargin(c.margin);
        display->setLength(c.length);
        if (c.stripWidth > 0)
            display->setDigits(makeStrip(c.stripWidth / 11, c.stripHeight, c.stripWidth % 11));
        EXPECT_EQ(display->size(), c.size);
    }
}

// Catches a display created without its size, or with a length other than 4.
TEST(DigitsPanel, StartsWithDefaults)
{
    TDigitsPanel display;
    EXPECT_EQ(display.BevelOuter(), bvRaised);
    EXPECT_EQ(display.BevelInner(), bvLowered);
    EXPECT_EQ(display.BevelWidth(), 2);
    EXPECT_EQ(display.Color(), QColor(Qt::black));
    EXPECT_EQ(display.Length(), 4);
    EXPECT_EQ(display.Margin(), 2);
    EXPECT_EQ(display.Value(), 0);
    EXPECT_TRUE(display.Digits().isNull());
    EXPECT_EQ(display.CellWidth(), 0);
    EXPECT_EQ(display.size(), QSize(18, 12));
}

// Catches columns right of the eleventh cell being shown or shifting the cells.
TEST(DigitsPanel, SpareStripColumnsAreNeverShown)
{
    const QImage strip = makeStrip(14, 19, 6);
    ASSERT_EQ(strip.width(), 160);
    auto display = makeDisplay(8, &strip);
    EXPECT_EQ(display->CellWidth(), 14);
    for (int value : {10, 98765432, 0}) {
        display->setValue(value);
        const QImage image = render(*display);
        EXPECT_EQ(readCells(image, strip, 4, 2, 8), QString("%1").arg(value, 8));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_NE(image.pixel(x, y) | 0xff000000, spareColumns) << x << "," << y;
    }
}

// Catches a null or empty picture replacing the strip, zeroing the cells or changing the size.
TEST(DigitsPanel, NullPictureIsIgnored)
{
    const QImage strip = makeStrip(14, 19);
    auto display = makeDisplay(5, &strip);
    display->setValue(42);
    const QImage before = render(*display);
    const std::vector<std::pair<const char*, std::function<void()>>> nulls = {
        {"null image pointer", [&] { display->setDigits(static_cast<const QImage*>(nullptr)); }},
        {"null pixmap pointer", [&] { display->setDigits(static_cast<const QPixmap*>(nullptr)); }},
        {"nullptr", [&] { display->setDigits(nullptr); }},
        {"empty image", [&] { display->setDigits(QImage()); }},
        {"empty pixmap", [&] { display->setDigits(QPixmap()); }},
    };
    for (const auto& [name, handOver] : nulls) {
        SCOPED_TRACE(name);
        handOver();
        EXPECT_EQ(display->size(), QSize(90, 31));
        EXPECT_EQ(display->CellWidth(), 14);
        EXPECT_EQ(display->CellHeight(), 19);
        EXPECT_EQ(display->Digits(), strip);
        EXPECT_EQ(render(*display), before);
    }
}

// Catches a strip kept by reference: the caller's picture changing or going away afterwards.
TEST(DigitsPanel, KeepsItsOwnCopyOfTheStrip)
{
    const QImage reference = makeStrip(14, 19);
    const QImage expected = [&] {
        auto display = makeDisplay(5, &reference);
        display->setValue(3579);
        return render(*display);
    }();

    // A picture over the caller's own buffer, overwritten and freed after the hand-over.
    auto display = makeDisplay(5);
    display->setValue(3579);
    {
        auto buffer = std::make_unique<std::vector<uchar>>(reference.sizeInBytes());
        std::copy(reference.constBits(), reference.constBits() + reference.sizeInBytes(), buffer->data());
        auto wrapped = std::make_unique<QImage>(buffer->data(), reference.width(), reference.height(),
                                                reference.bytesPerLine(), QImage::Format_RGB32);
        display->setDigits(wrapped.get());
        std::fill(buffer->begin(), buffer->end(), uchar(0x55));
        wrapped.reset();
        buffer.reset();
    }
    EXPECT_EQ(render(*display), expected);

    // A pixmap painted over after the hand-over.
    auto fromPixmap = makeDisplay(5);
    fromPixmap->setValue(3579);
    QPixmap pixmap = QPixmap::fromImage(reference);
    fromPixmap->setDigits(&pixmap);
    {
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), Qt::green);
    }
    EXPECT_EQ(render(*fromPixmap), expected);
    EXPECT_EQ(fromPixmap->Digits(), reference);
}

// Catches a resize request being obeyed, or the requested position being lost with it.
TEST(DigitsPanel, PlacementKeepsPositionAndRuleSize)
{
    const QImage strip = makeStrip(14, 19);
    ShownWindow shown;
    auto display = makeDisplay(5, &strip, &shown.window);
    display->show();
    settle();

    display->setGeometry(30, 40, 200, 50);
    EXPECT_EQ(display->geometry(), QRect(30, 40, 90, 31));
    display->resize(200, 50);
    EXPECT_EQ(display->geometry(), QRect(30, 40, 90, 31));
    display->move(7, 9);
    EXPECT_EQ(display->geometry(), QRect(7, 9, 90, 31));

    // The same holds before the control is shown.
    auto hidden = makeDisplay(1, &strip);
    hidden->setGeometry(3, 4, 200, 50);
    EXPECT_EQ(hidden->geometry(), QRect(3, 4, 26, 31));
}

// Catches the size following a bevel switch at once, or never catching up at the next placement
// or the next change of width, length, margin or strip.
TEST(DigitsPanel, SwitchedOffBevelShrinksAtTheNextPlacement)
{
    const QImage strip = makeStrip(14, 19);
    const std::vector<std::pair<const char*, std::function<void(TDigitsPanel&)>>> triggers = {
        {"move", [](TDigitsPanel& d) { d.move(12, 14); }},
        {"setGeometry", [](TDigitsPanel& d) { d.setGeometry(12, 14, 200, 50); }},
        {"resize", [](TDigitsPanel& d) { d.resize(200, 50); }},
        {"BevelWidth", [](TDigitsPanel& d) { d.setBevelWidth(2); }},
        {"Length", [](TDigitsPanel& d) { d.setLength(5); }},
        {"Margin", [](TDigitsPanel& d) { d.setMargin(2); }},
        {"Digits", [&](TDigitsPanel& d) { d.setDigits(strip); }},
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        ShownWindow shown;
        auto display = makeDisplay(5, &strip, &shown.window);
        display->move(10, 10);
        display->show();
        display->setValue(12);
        settle();

        display->setBevelOuter(bvNone);
        EXPECT_EQ(display->geometry(), QRect(10, 10, 90, 31));
        const QImage old = render(*display);
        // The inner bevel now lies at the edge and the cells move up and left by the bevel width.
        EXPECT_EQ(frameText(old, Qt::black).first().left(3), "SSS");
        EXPECT_EQ(old.pixel(89, 0) | 0xff000000, highlight.rgb());
        EXPECT_EQ(readCells(old, strip, 2, 2, 5), QString("   12"));

        trigger(*display);
        const QPoint position = QString(name) == "move" || QString(name) == "setGeometry" ? QPoint(12, 14) : QPoint(10, 10);
        EXPECT_EQ(display->geometry(), QRect(position, QSize(86, 27)));
        EXPECT_EQ(readCells(render(*display), strip, 2, 2, 5), QString("   12"));

        // Back to fixed: a later request is ignored again.
        display->resize(300, 300);
        EXPECT_EQ(display->size(), QSize(86, 27));
    }
}

// Catches bvSpace being drawn as anything but bvRaised, in either place.
TEST(DigitsPanel, SpaceLooksLikeRaised)
{
    const QImage strip = makeStrip(14, 19);
    for (bool inner : {false, true}) {
        SCOPED_TRACE(inner ? "inner" : "outer");
        auto raised = makeDisplay(3, &strip);
        auto space = makeDisplay(3, &strip);
        (raised.get()->*(inner ? &TDigitsPanel::setBevelInner : &TDigitsPanel::setBevelOuter))(bvRaised);
        (space.get()->*(inner ? &TDigitsPanel::setBevelInner : &TDigitsPanel::setBevelOuter))(bvSpace);
        raised->setValue(5);
        space->setValue(5);
        EXPECT_EQ(render(*space), render(*raised));
    }
}

// Catches corner pixels of any ring at the real display size taking the first colour.
TEST(DigitsPanel, RingCornersTakeTheSecondColour)
{
    const QImage strip = makeStrip(14, 19);
    auto display = makeDisplay(5, &strip);
    const QImage image = render(*display);
    const int w = image.width(), h = image.height();
    // Rings 0 and 1 belong to the raised outer bevel, rings 2 and 3 to the lowered inner one.
    for (int ring = 0; ring < 4; ++ring) {
        SCOPED_TRACE(ring);
        const QRgb first = (ring < 2 ? highlight : shadow).rgb();
        const QRgb second = (ring < 2 ? shadow : highlight).rgb();
        EXPECT_EQ(image.pixel(ring, ring) | 0xff000000, first);
        EXPECT_EQ(image.pixel(w - 1 - ring, ring) | 0xff000000, second);
        EXPECT_EQ(image.pixel(ring, h - 1 - ring) | 0xff000000, second);
        EXPECT_EQ(image.pixel(w - 1 - ring, h - 1 - ring) | 0xff000000, second);
        EXPECT_EQ(image.pixel(w - 2 - ring, ring) | 0xff000000, first);
        EXPECT_EQ(image.pixel(ring, h - 2 - ring) | 0xff000000, first);
    }
}

// Catches a setter that forgets to schedule a paint, a repeated hand-over of the same strip (as the
// window does on every paint of its own) scheduling paints, and a display that is not opaque, so
// that its window has to paint beneath it every time.
TEST(DigitsPanel, ChangesScheduleAPaintAndTheSameStripDoesNot)
{
    const QImage strip = makeStrip(14, 19);
    const std::vector<std::pair<const char*, std::function<void(TDigitsPanel&)>>> changes = {
        {"Value", [](TDigitsPanel& d) { d.setValue(8); }},
        {"Color", [](TDigitsPanel& d) { d.setColor(Qt::darkBlue); }},
        {"BevelOuter", [](TDigitsPanel& d) { d.setBevelOuter(bvLowered); }},
        {"BevelInner", [](TDigitsPanel& d) { d.setBevelInner(bvRaised); }},
        {"new strip", [](TDigitsPanel& d) { d.setDigits(makeStrip(14, 19, 3)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        ShownWindow shown;
        auto display = makeDisplay(5, &strip, &shown.window);
        display->show();
        settle();
        PaintCounter counter, windowCounter;
        display->installEventFilter(&counter);
        shown.window.installEventFilter(&windowCounter);

        display->setDigits(QImage(strip));
        settle();
        EXPECT_EQ(counter.paints, 0);
        change(*display);
        settle();
        EXPECT_GE(counter.paints, 1);
        EXPECT_EQ(windowCounter.paints, 0);
        display->removeEventFilter(&counter);
        shown.window.removeEventFilter(&windowCounter);
    }
}

namespace {
// Hands its strip to a display on every paint of its own, as the main window does.
class HandingWindow : public QWidget {
public:
    TDigitsPanel* display = nullptr;
    QImage strip = makeStrip(14, 19);
    void paintEvent(QPaintEvent*) override
    {
        display->setDigits(QImage(strip).copy());
        QPainter(this).fillRect(rect(), Qt::black);
    }
};
} // namespace

// Catches a paint loop between a window that hands over its strip while painting and the display.
TEST(DigitsPanel, HandingOverOnEveryPaintSettles)
{
    HandingWindow window;
    window.resize(200, 100);
    auto display = makeDisplay(5, nullptr, &window);
    window.display = display.get();
    display->move(10, 10);
    PaintCounter counter;
    display->installEventFilter(&counter);
    window.show();
    settle();
    EXPECT_EQ(display->size(), QSize(90, 31));
    EXPECT_GE(counter.paints, 1);
    counter.paints = 0;
    settle();
    EXPECT_EQ(counter.paints, 0);
}

// Catches smoothing of the cells or frames at higher scale factors (blurred digits on scaled desktops).
TEST(DigitsPanel, ScaledPaintingStaysSharp)
{
    const QImage strip = makeStrip(14, 19);
    auto display = makeDisplay(5, &strip);
    display->setValue(4096);
    const QImage plain = render(*display);

    const QImage doubled = render(*display, 2.0);
    ASSERT_EQ(doubled.size(), plain.size() * 2);
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            ASSERT_EQ(doubled.pixel(x, y), plain.pixel(x / 2, y / 2)) << x << "," << y;

    // At 1.5 the pixels cannot all be the same size, but none may be a blend of two.
    QSet<QRgb> colours;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            colours.insert(plain.pixel(x, y));
    const QImage oneAndAHalf = render(*display, 1.5);
    for (int y = 0; y < oneAndAHalf.height(); ++y)
        for (int x = 0; x < oneAndAHalf.width(); ++x)
            ASSERT_TRUE(colours.contains(oneAndAHalf.pixel(x, y))) << x << "," << y;
}

// Catches a display that, on a screen at 200 %, blows up the strip's pixels instead of copying
// its cells from the strip at twice the resolution, copies the wrong or shifted cells, or lets the
// finer strip change its size; and one that at 100 % draws anything but the strip's own cells.
TEST(DigitsPanel, CopiesTheFinerStripAtDeviceResolution)
{
    const QImage strip = embeddedPicture(QStringLiteral("digits.bmp"));
    const QImage fine = doubleResolution(strip);
    ASSERT_EQ(strip.size(), QSize(154, 19));
    ASSERT_EQ(fine.size(), QSize(308, 38));
    auto display = makeDisplay(5, &strip);
    display->setValue(9081);
    EXPECT_EQ(display->size(), QSize(90, 31));

    const int decodes = doubleResolutionDecodes();
    EXPECT_EQ(readCells(render(*display), strip.convertToFormat(QImage::Format_RGB32), 4, 2, 5), QStringLiteral(" 9081"));
    EXPECT_EQ(doubleResolutionDecodes(), decodes);
    const QImage doubled = render(*display, 2.0);
    ASSERT_EQ(doubled.size(), QSize(180, 62));
    EXPECT_EQ(readCells(doubled, fine.convertToFormat(QImage::Format_RGB32), 8, 4, 5), QStringLiteral(" 9081"));
    EXPECT_EQ(display->size(), QSize(90, 31));

    // A strip that is no embedded picture has no finer counterpart: its pixels are repeated.
    const QImage own = makeStrip(14, 19);
    display->setDigits(&own);
    const QImage repeated = render(*display, 2.0);
    const QImage plain = render(*display);
    for (int y = 0; y < repeated.height(); ++y)
        for (int x = 0; x < repeated.width(); ++x)
            ASSERT_EQ(repeated.pixel(x, y), plain.pixel(x / 2, y / 2)) << x << "," << y;
}
