// The embedded pictures at the window's own resolution and at twice it, and the choice between
// them by the device pixel ratio a painter actually draws at.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// An embedded picture by its file name, e.g. "board.bmp"; a null image when it is not there.
// The image and its copies remember the name, so that whoever draws them finds the finer set.
QImage embeddedPicture(const QString& name);

// The counterpart of an embedded picture at twice its resolution (":/pictures/board@2x.png" for
// "board.bmp"), decoded the first time it is asked for and kept for the rest of the run. A null
// image for a picture that has none, or whose counterpart is not exactly twice its size.
QImage doubleResolution(const QImage& picture);

// How many pictures of the finer set this process has decoded so far.
int doubleResolutionDecodes();

// Device pixels per logical pixel where `painter` draws: the screen's scale factor when it
// paints a window, the target's when it renders into a high-resolution pixmap.
qreal paintRatio(const QPainter& painter);

// What to draw for `picture` into a logical rectangle of `size` at `ratio`: its finer counterpart
// at the rectangle's device pixels, reduced smoothly where the rectangle has fewer (at fractional
// ratios, or where the picture is stretched smaller), to be drawn into that rectangle pixel for
// pixel. At a ratio of 2 this is the decoded picture itself, shared, not a copy. With `opaque`,
// the counterpart's transparent parts take the colour of the picture's bottom-left pixel, the
// background that the picture shows when it is drawn opaque. A null image at a ratio of 1 or
// less, where the picture itself is drawn, and for a picture without a counterpart.
QImage deviceImage(const QImage& picture, QSize size, qreal ratio, bool opaque);

// Draws what deviceImage gave into the logical rectangle `target`.
void drawDeviceImage(QPainter& painter, const QRect& target, const QImage& image);

// A label that shows an embedded picture, from the finer set where the screen has the pixels.
// Any other pixmap given to it later is shown as a plain label shows it.
class PictureLabel : public QLabel {
public:
    using QLabel::QLabel;

    // Shows the embedded picture `name` at its own size; false when it is not there.
    bool setEmbeddedPicture(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    qint64 shownKey_ = 0;
    QImage fine_;
    qreal fineRatio_ = 0;
};
