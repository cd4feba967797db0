// A plain panel with a raised outer and a lowered inner bevel, the frame around the window's pictures.
#include "controls/bevelpanel.h"

#include <QPainter>

TPanel::TPanel(QWidget* parent)
    : BevelFrame(parent)
{
    // The frame and the fill cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    frameChanged();
}

void TPanel::frameChanged()
{
    const int inset = frameInset();
    setContentsMargins(inset, inset, inset, inset);
    update();
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintFrame(painter);
}
