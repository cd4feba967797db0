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

QPixmap devicePixmap(const QImage& picture, QSize size, qreal ratio, bool opaque)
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
    if (fine.size() != device) {
        // Premultiplied, so that the smooth reduction does not darken the edges of what has alpha.
        if (fine.hasAlphaChannel())
            fine = fine.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        fine = fine.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(fine);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

bool PictureLabel::setEmbeddedPicture(const QString& name)
{
    picture_ = embeddedPicture(name);
    fine_ = QPixmap();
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
            if (fine_.isNull() || fine_.devicePixelRatio() != ratio)
                fine_ = devicePixmap(picture_, picture_.size(), ratio, true);
            if (!fine_.isNull()) {
                painter.drawPixmap(QRect(contentsRect().topLeft(), picture_.size()), fine_);
                return;
            }
        }
    }
    QLabel::paintEvent(event);
}
