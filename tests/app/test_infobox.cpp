// Tests of the program-info box: its window, its controls and how it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "app/infobox.h"
#include "support/screenscale.h"

namespace {

// Runs `action` against the modal box once its nested loop runs, and makes sure exec() returns
// even if the action failed to close it, so a broken close shows as a failure, not a hang.
bool execClosesBy(TForm2& box, const std::function<void(TForm2&)>& action)
{
    bool closedByAction = false;
    bool forced = false;
    QTimer::singleShot(0, &box, [&] {
        action(box);
        QCoreApplication::processEvents();
        closedByAction = !box.isVisible();
        if (!closedByAction) {
            forced = true;
            box.done(QDialog::Rejected);
        }
    });
    box.exec();
    return closedByAction && !forced;
}

bool isPureGreenScale(QRgb pixel)
{
    return qRed(pixel) == 0 && qBlue(pixel) == 0;
}

} // namespace

// Catches a box that can be resized, carries caption buttons or has the wrong caption or size.
TEST(InfoBox, WindowHasFixedSizeCaptionAndNoCaptionButtons)
{
    TForm2 box;
    EXPECT_EQ(box.objectName(), "Form2");
    EXPECT_EQ(box.windowTitle(), "Programminfo");
    EXPECT_EQ(box.minimumSize(), QSize(400, 417));
    EXPECT_EQ(box.maximumSize(), QSize(400, 417));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.size(), QSize(400, 417));

    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    for (const Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags & hint) << "hint " << int(hint);
}

// Catches a box placed at the screen's corner instead of its middle.
TEST(InfoBox, IsCentredOnThePrimaryScreen)
{
    TForm2 box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = box.frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << ", client "
        << box.geometry().x() << "," << box.geometry().y();
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
}

// Catches controls at the wrong place, in the wrong parent, or with the wrong text and font.
TEST(InfoBox, ControlsSitWhereTheLayoutPutsThem)
{
    TForm2 box;
    auto* image = box.findChild<QLabel*>("Image1");
    auto* label = box.findChild<QLabel*>("Label1");
    auto* panel = box.findChild<QFrame*>("Panel1");
    auto* button = box.findChild<QToolButton*>("SpeedButton1");
    ASSERT_TRUE(image && label && panel && button);

    EXPECT_EQ(image->parentWidget(), &box);
    EXPECT_EQ(image->pos(), QPoint(22, 0));
    const QPixmap picture(":/pictures/info.bmp");
    EXPECT_EQ(image->size(), picture.isNull() ? QSize(378, 283) : picture.size());

    EXPECT_EQ(panel->parentWidget(), &box);
    EXPECT_EQ(panel->geometry(), QRect(0, 376, 400, 41));
    EXPECT_EQ(panel->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_TRUE(panel->autoFillBackground());

    EXPECT_EQ(button->parentWidget(), panel);
    EXPECT_EQ(button->geometry(), QRect(144, 0, 105, 33));
    EXPECT_EQ(button->text(), "OK");
    EXPECT_EQ(button->font().pixelSize(), 24);
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->font().family(), "MS Sans Serif");
    EXPECT_TRUE(button->autoRaise());

    EXPECT_EQ(label->parentWidget(), &box);
    EXPECT_EQ(label->text(), "V1.3");
    EXPECT_EQ(label->pos(), QPoint(312, 32));
    EXPECT_EQ(label->font().pixelSize(), 11);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().family(), "MS Sans Serif");
    // Auto-sized: exactly as large as its text, neither clipped nor padded.
    EXPECT_EQ(label->size(), label->sizeHint());
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance("V1.3"));
    EXPECT_LE(label->width(), metrics.horizontalAdvance("V1.3") + 2);
}

// Catches a transparent version label, which would let the picture show through its rectangle,
// and a box whose background is not black.
TEST(InfoBox, VersionLabelCoversThePictureWithBlack)
{
    TForm2 box;
    auto* image = box.findChild<QLabel*>("Image1");
    auto* label = box.findChild<QLabel*>("Label1");
    ASSERT_TRUE(image && label);
    QPixmap red(378, 283);
    red.fill(Qt::red);
    image->setPixmap(red);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    const QImage shot = box.grab().toImage();
    const QRect labelArea = label->geometry();
    int whitish = 0;
    for (int y = labelArea.top(); y <= labelArea.bottom(); ++y)
        for (int x = labelArea.left(); x <= labelArea.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            ASSERT_EQ(qRed(pixel), qGreen(pixel)) << x << "," << y << " is not grey";
            ASSERT_EQ(qGreen(pixel), qBlue(pixel)) << x << "," << y << " is not grey";
            whitish += qRed(pixel) > 128;
        }
    EXPECT_GT(whitish, 0) << "the white text is missing";
    EXPECT_EQ(shot.pixel(labelArea.left() - 2, labelArea.center().y()), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(5, 300), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(5, 400), qRgb(0, 0, 0));
}

// Catches a button that shows its border all the time, or never, or has lost its green text.
TEST(InfoBox, ButtonShowsItsBorderOnlyUnderThePointer)
{
    TForm2 box;
    auto* button = box.findChild<QToolButton*>("SpeedButton1");
    ASSERT_TRUE(button);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::mouseMove(&box, QPoint(10, 10));
    QCoreApplication::processEvents();

    const QImage calm = button->grab().toImage();
    int green = 0;
    for (int y = 0; y < calm.height(); ++y)
        for (int x = 0; x < calm.width(); ++x) {
            const QRgb pixel = calm.pixel(x, y);
            ASSERT_TRUE(isPureGreenScale(pixel)) << "border or grey at " << x << "," << y;
            green += qGreen(pixel) == 255;
        }
    EXPECT_GT(green, 20) << "no lime green text";

    QTest::mouseMove(button, button->rect().center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(button->underMouse());
    const QImage hovered = button->grab().toImage();
    int border = 0;
    for (int x = 0; x < hovered.width(); ++x)
        border += !isPureGreenScale(hovered.pixel(x, 0)) + !isPureGreenScale(hovered.pixel(x, hovered.height() - 1));
    EXPECT_GT(border, hovered.width());
}

// Catches an "OK" button that does not end the modal showing.
TEST(InfoBox, OkButtonClosesTheBox)
{
    TForm2 box;
    EXPECT_TRUE(execClosesBy(box, [](TForm2& shown) {
        QTest::mouseClick(shown.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    }));
}

// Catches a default or cancel button sneaking in: no key closes the box, only the button.
TEST(InfoBox, KeysDoNotCloseTheBox)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) {
        TForm2 box;
        EXPECT_FALSE(execClosesBy(box, [key](TForm2& shown) {
            shown.activateWindow();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &shown;
            QTest::keyClick(target, key);
        })) << "key " << key;
    }
}

// Catches an info picture that a screen at 200 % shows blown up into 2 × 2 blocks, and one that
// at 100 % is not the bitmap itself, pixel for pixel.
TEST(InfoBox, PictureAtDeviceResolution)
{
    TForm2 box;
    auto* image = box.findChild<QLabel*>("Image1");
    ASSERT_NE(image, nullptr);
    const QImage plain = screenscale::render(box, 1.0);
    const QImage doubled = screenscale::render(box, 2.0);
    const QImage bitmap = QImage(":/pictures/info.bmp").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image->size(), bitmap.size());
    const QRect place = image->geometry();
    const QRect label = box.findChild<QLabel*>("Label1")->geometry();
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            if (label.contains(place.topLeft() + QPoint(x, y)))
                continue;
            ASSERT_EQ(plain.pixel(place.x() + x, place.y() + y), bitmap.pixel(x, y)) << "at " << x << "," << y;
        }
    const screenscale::BlockCount count = screenscale::uniformBlocks(plain, doubled, place);
    ASSERT_GT(count.edges, 1000);
    EXPECT_LT(count.share(), 0.35) << count.uniform << " of " << count.edges << " blocks uniform";
}
