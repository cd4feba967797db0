// A plain panel with a raised outer and a lowered inner bevel, the frame around the window's pictures.
#include "controls/bevelpanel.h"

#include <QPainter>

#include <algorithm>

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
{
    // The frame and the fill cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameChanged();
}

void TPanel::setBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    frameChanged();
}

void TPanel::setBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    frameChanged();
}

void TPanel::setBevelWidth(int width)
{
    m_bevelWidth = std::clamp(width, 0, 255);
    frameChanged();
}

void TPanel::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TPanel::frameChanged()
{
    const int inset = bevelInset(m_bevelOuter, m_bevelInner, m_bevelWidth);
    setContentsMargins(inset, inset, inset, inset);
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect area = rect();
    drawBevel(painter, area, m_bevelOuter, m_bevelWidth, palette());
    drawBevel(painter, area, m_bevelInner, m_bevelWidth, palette());
    painter.fillRect(area, m_color);
}
