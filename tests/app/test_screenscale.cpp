// The main window on screens scaled above 100 %: pictures drawn from the finer set at device
// resolution, decoded only when needed and only once, reduced smoothly at fractional scales.
#include <gtest/gtest.h>

#include <QAction>

#include <cmath>

#include "app/picturebox.h"
#include "controls/devicepicture.h"
#include "support/screenscale.h"
#include "windowfixture.h"

namespace {

// Where a control lies in the window's client area.
QRect placeInClient(const TForm1& form, const QWidget* control)
{
    return QRect(control->mapTo(form.surface, QPoint(0, 0)), control->size());
}

// A window with a game laid out, so that balls and pins are on show.
struct GameWindow : WindowFixture {
    GameWindow() { form->Neu1->trigger(); }
};

} // namespace

// Catches pictures that a screen at 200 % shows blown up into 2 × 2 blocks: the board, the
// balls, the pins, the logo, the legend and the digit displays must carry detail at device
// resolution wherever they have edges or grain.
TEST(ScreenScale, PicturesCarryDetailAtTwoHundredPercent)
{
    GameWindow f;
    const QImage plain = screenscale::render(*f.form->surface, 1.0);
    const QImage doubled = screenscale::render(*f.form->surface, 2.0);
    ASSERT_EQ(doubled.size(), plain.size() * 2);
    const char* const pictures[] = {"Image1", "Image8", "Image3", "Image4", "b1", "b2", "b3", "b4", "b5",
                                    "bb1",    "bb5",    "p1",     "p4",     "ho", "lr", "rh"};
    for (const char* name : pictures) {
        SCOPED_TRACE(name);
        const QWidget* control = f.control(name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const screenscale::BlockCount count = screenscale::uniformBlocks(plain, doubled, placeInClient(*f.form, control));
        ASSERT_GT(count.edges, 20);
        EXPECT_LT(count.share(), 0.35) << count.uniform << " of " << count.edges << " blocks uniform";
    }
    // The displays' cells, inside their frames (straight bevels are the same at any scale).
    for (const char* name : {"ledlabel1", "ledlabel2", "ledlabel3"}) {
        SCOPED_TRACE(name);
        const QRect cells = placeInClient(*f.form, f.control(name)).adjusted(6, 6, -6, -6);
        const screenscale::BlockCount count = screenscale::uniformBlocks(plain, doubled, cells);
        ASSERT_GT(count.edges, 20);
        EXPECT_LT(count.share(), 0.35) << count.uniform << " of " << count.edges << " blocks uniform";
    }
}

// Catches a window that decodes the finer pictures at 100 %, where nobody sees them, or decodes
// them again at every paint at 200 %.
TEST(ScreenScale, FinerPicturesAreDecodedOnlyWhenNeededAndOnce)
{
    GameWindow f;
    const int before = doubleResolutionDecodes();
    (void)screenscale::render(*f.form->surface, 1.0);
    f.form->repaint();
    EXPECT_EQ(doubleResolutionDecodes(), before);

    (void)screenscale::render(*f.form->surface, 2.0);
    const int afterFirst = doubleResolutionDecodes();
    EXPECT_GT(afterFirst, before);
    (void)screenscale::render(*f.form->surface, 2.0);
    (void)screenscale::render(*f.form->surface, 1.5);
    f.form->Neu1->trigger();
    (void)screenscale::render(*f.form->surface, 2.0);
    EXPECT_EQ(doubleResolutionDecodes(), afterFirst);
}

// Catches a fractional scale that blows the 100 % pictures up instead of reducing the finer ones
// smoothly: at 150 % the board and the stretched preview look like the finer pictures scaled
// down to their device pixels, not like the bitmaps with repeated pixels.
TEST(ScreenScale, FractionalScalesReduceTheFinerPictures)
{
    WindowFixture f;
    const QImage shot = screenscale::render(*f.form->surface, 1.5);
    for (const char* name : {"Image1", "Image3"}) {
        SCOPED_TRACE(name);
        const auto* box = f.form->findChild<PictureBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        const QRect logical = placeInClient(*f.form, box);
        const QRect device(qRound(logical.x() * 1.5), qRound(logical.y() * 1.5), qRound(logical.width() * 1.5),
                           qRound(logical.height() * 1.5));
        const QImage shown = shot.copy(device);
        const QImage fine = doubleResolution(box->picture()).scaled(device.size(), Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation);
        const QImage blownUp = box->picture().scaled(device.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        ASSERT_FALSE(fine.isNull());
        auto meanDifference = [&](const QImage& expected) {
            double sum = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                }
            return sum / (3.0 * shown.width() * shown.height());
        };
        const double fromFine = meanDifference(fine), fromBitmap = meanDifference(blownUp);
        EXPECT_LT(fromFine, 3.0);
        EXPECT_LT(fromFine, fromBitmap / 2) << "finer " << fromFine << ", blown up " << fromBitmap;
    }
}

// Catches a change of what the window draws at 100 %: every picture control shows its bitmap
// pixel for pixel, transparent ones with their keyed background left out.
TEST(ScreenScale, AtOneHundredPercentTheBitmapsAreDrawnUnchanged)
{
    WindowFixture f;
    const QImage shot = screenscale::render(*f.form->surface, 1.0);
    for (const char* name : {"Image1", "Image8", "bb1", "Image4", "ho"}) {
        SCOPED_TRACE(name);
        const auto* box = f.form->findChild<PictureBox*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        const QRect place = placeInClient(*f.form, box);
        const QImage bitmap = box->picture().convertToFormat(QImage::Format_RGB32);
        const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                if (box->transparent() && bitmap.pixel(x, y) == key)
                    continue;
                ASSERT_EQ(shot.pixel(place.x() + x, place.y() + y), bitmap.pixel(x, y)) << "at " << x << "," << y;
            }
    }
}
