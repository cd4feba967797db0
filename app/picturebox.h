// A picture control: shows a bitmap at its own size, stretched, or with the colour of its
// bottom-left pixel left out.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "controls/devicepicture.h"

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // Leaves out every pixel of the picture's bottom-left colour.
    void setTransparent(bool transparent);
    bool transparent() const { return transparent_; }
    // Stretches the picture over the whole control instead of drawing it at its own size.
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QImage picture_;
    QPixmap pixmap_;
    // What a screen with more pixels shows instead: see deviceImage.
    QImage fine_;
    QSize fineSize_;
    qreal fineRatio_ = 0;
    bool transparent_ = false;
    bool stretch_ = false;
};

// The picture with its bottom-left colour made fully transparent, every other pixel opaque.
QImage withTransparentKey(const QImage& picture);
