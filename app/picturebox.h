// A picture control: shows a bitmap at its own size, stretched, or with the colour of its
// bottom-left pixel left out.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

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
    bool transparent_ = false;
    bool stretch_ = false;
};

// An embedded picture by its file name, e.g. "board.bmp"; a null image when it is not there.
QImage embeddedPicture(const QString& name);

// The picture with its bottom-left colour made fully transparent, every other pixel opaque.
QImage withTransparentKey(const QImage& picture);
