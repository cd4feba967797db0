// The three-dimensional frame shared by the digit display and the bevelled panel.
#include "controls/bevel.h"

#include <QPainter>
#include <QPalette>
#include <QRect>

QColor bevelFirstColor(TBevelCut cut, const QPalette& palette)
{
    return palette.color(QPalette::Active, cut == bvLowered ? QPalette::Dark : QPalette::Light);
}

QColor bevelSecondColor(TBevelCut cut, const QPalette& palette)
{
    return palette.color(QPalette::Active, cut == bvLowered ? QPalette::Light : QPalette::Dark);
}

void drawBevel(QPainter& painter, QRect& rect, TBevelCut cut, int width, const QPalette& palette)
{
    if (cut == bvNone || width <= 0)
        return;
    const QColor first = bevelFirstColor(cut, palette);
    const QColor second = bevelSecondColor(cut, palette);
    QRect ring = rect;
    // Filled one-pixel rectangles instead of pen lines: they land on whole device pixels at
    // any scale factor, with no antialiasing and no pen-width rounding.
    for (int i = 0; i < width && ring.width() > 0 && ring.height() > 0; ++i) {
        const int l = ring.left(), t = ring.top(), r = ring.right(), b = ring.bottom();
        painter.fillRect(QRect(l, t, 1, b - t), first);
        painter.fillRect(QRect(l, t, r - l, 1), first);
        painter.fillRect(QRect(r, t, 1, b - t + 1), second);
        painter.fillRect(QRect(l, b, r - l + 1, 1), second);
        ring.adjust(1, 1, -1, -1);
    }
    rect.adjust(width, width, -width, -width);
}

int bevelInset(TBevelCut outer, TBevelCut inner, int width)
{
    return width * ((outer != bvNone ? 1 : 0) + (inner != bvNone ? 1 : 0));
}
