// The bevelled frame shared by the panel and the digit display.
#include "controls/bevelframe.h"

#include <QPainter>

#include <algorithm>

// Each bevel setter stores its value before calling the subclass hook, so frameInset() is already
// current there; a new colour leaves the size alone and only repaints.
BevelFrame::BevelFrame(QWidget* parent) : QWidget(parent) {}

void BevelFrame::setBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    bevelCutChanged();
}

void BevelFrame::setBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    bevelCutChanged();
}

void BevelFrame::setBevelWidth(int width)
{
    m_bevelWidth = std::clamp(width, 0, 255);
    bevelWidthChanged();
}

void BevelFrame::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QRect BevelFrame::paintFrame(QPainter& painter) const
{
    QRect area = rect();
    // drawBevel shrinks area, so the outer bevel must come first: at width 2, 104 pixels become
    // 100, then 96 for the fill.
    drawBevel(painter, area, m_bevelOuter, m_bevelWidth, palette());
    drawBevel(painter, area, m_bevelInner, m_bevelWidth, palette());
    painter.fillRect(area, m_color);
    return area;
}
