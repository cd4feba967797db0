// The picture control of the main window and the dialogs.
#include "app/picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    rebuild();
}

void PictureBox::setTransparent(bool transparent)
{
    transparent_ = transparent;
    rebuild();
}

void PictureBox::setStretch(bool stretch)
{
    stretch_ = stretch;
    fine_ = QImage();
    update();
}

void PictureBox::rebuild()
{
    // An opaque picture covers its whole rectangle, so nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent_ && !picture_.isNull());
    pixmap_ = picture_.isNull() ? QPixmap() : QPixmap::fromImage(transparent_ ? withTransparentKey(picture_) : picture_);
    fine_ = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull())
        return;
    QPainter painter(this);
    // Where the screen has more pixels than the picture, the finer set shows them, already made
    // to the device pixels of what is shown, so it is copied, not stretched.
    const qreal ratio = paintRatio(painter);
    if (ratio > 1.0) {
        const QSize shown = stretch_ ? size() : picture_.size();
        if (fine_.isNull() || fineRatio_ != ratio || fineSize_ != shown) {
            fine_ = deviceImage(picture_, shown, ratio, !transparent_);
            fineRatio_ = ratio;
            fineSize_ = shown;
        }
        if (!fine_.isNull()) {
            drawDeviceImage(painter, QRect(QPoint(0, 0), shown), fine_);
            return;
        }
    }
    // Whole scale factors stay crisp: pixels are repeated, never blurred.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (stretch_)
        painter.drawPixmap(rect(), pixmap_);
    else
        painter.drawPixmap(0, 0, pixmap_);
}

QImage withTransparentKey(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1) | 0xff000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = (line[x] | 0xff000000u) == key ? 0u : (line[x] | 0xff000000u);
    }
    return out;
}
