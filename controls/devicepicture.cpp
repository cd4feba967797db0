// The embedded pictures at the window's own resolution and at twice it, and the choice between
// them by the device pixel ratio a painter actually draws at.
#include "controls/devicepicture.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPaintEvent>

#include <cmath>

namespace {

// The text key under which an embedded picture carries its file name through every copy.
const QString nameKey = QStringLiteral("KugelwirrPicture");

int decodes = 0;

} // namespace

QImage embeddedPicture(const QString& name)
{
    QImage image(QStringLiteral(":/pictures/") + name);
    if (!image.isNull())
        image.setText(nameKey, name);
    return image;
}

QImage doubleResolution(const QImage& picture)
{
    const QString name = picture.text(nameKey);
    if (name.isEmpty())
        return {};
    // Decoded once on first use and never at a ratio of 1: most players never need it.
    static QHash<QString, QImage> decoded;
    auto found = decoded.find(name);
    if (found == decoded.end()) {
        QImage fine(QStringLiteral(":/pictures/") + QFileInfo(name).completeBaseName() + QStringLiteral("@2x.png"));
        ++decodes;
        // Kept in the formats the painter draws fastest, so that it can be drawn as it is.
        if (!fine.isNull())
            fine = fine.convertToFormat(fine.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        // The pixels are placed by the callers; the ratio Qt reads from the file name would scale them twice.
        fine.setDevicePixelRatio(1);
        found = decoded.insert(name, fine);
    }
    if (found->size() != picture.size() * 2)
        return {};
    return *found;
}

int doubleResolutionDecodes()
{
    return decodes;
}

qreal paintRatio(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    return std::hypot(t.m11(), t.m12());
}

QImage deviceImage(const QImage& picture, QSize size, qreal ratio, bool opaque)
{
    if (ratio <= 1.0 || size.isEmpty())
        return {};
    QImage fine = doubleResolution(picture);
    if (fine.isNull())
        return {};
    if (opaque && fine.hasAlphaChannel()) {
        QImage filled(fine.size(), QImage::Format_RGB32);
        filled.fill(picture.pixel(0, picture.height() - 1));
        QPainter painter(&filled);
        painter.drawImage(0, 0, fine);
        painter.end();
        fine = filled;
    }
    const QSize device(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    if (fine.size() != device)
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return fine;
}

void drawDeviceImage(QPainter& painter, const QRect& target, const QImage& image)
{
    // The image has the target's device pixels already: copied, not resampled.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(target), image, QRectF(image.rect()));
    painter.restore();
}

bool PictureLabel::setEmbeddedPicture(const QString& name)
{
    picture_ = embeddedPicture(name);
    fine_ = QImage();
    if (picture_.isNull()) {
        shownKey_ = 0;
        return false;
    }
    const QPixmap pixmap = QPixmap::fromImage(picture_);
    shownKey_ = pixmap.cacheKey();
    setPixmap(pixmap);
    return true;
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const qreal ratio = paintRatio(painter);
        if (ratio > 1.0 && shownKey_ != 0 && pixmap().cacheKey() == shownKey_) {
            if (fine_.isNull() || fineRatio_ != ratio) {
                fine_ = deviceImage(picture_, picture_.size(), ratio, true);
                fineRatio_ = ratio;
            }
            if (!fine_.isNull()) {
                drawDeviceImage(painter, QRect(contentsRect().topLeft(), picture_.size()), fine_);
                return;
            }
        }
    }
    QLabel::paintEvent(event);
}
