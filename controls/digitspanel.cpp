// The LED-style counter: a number drawn as cells copied from a digit strip, inside a bevelled frame.
#include "controls/digitspanel.h"

#include "controls/devicepicture.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr int stripCells = 11;
constexpr int blankCell = 10;
}

TDigitsPanel::TDigitsPanel(QWidget* parent)
    : BevelFrame(parent)
{
    // Every pixel is painted here, so nothing beneath needs drawing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    applySizeRule();
}

void TDigitsPanel::setDigits(const QImage* strip)
{
    if (!strip || strip->isNull())
        return;
    // A deep copy: the caller's picture may wrap a buffer that changes or goes away later. It
    // keeps the picture's text, and with it the name that finds the finer strip when painting.
    QImage copy = strip->convertToFormat(QImage::Format_RGB32).copy();
    copy.setDevicePixelRatio(1.0);
    // The window hands its strip over on every paint; the same picture again must not
    // schedule another paint.
    if (copy != m_digits) {
        m_digits = copy;
        m_cellWidth = m_digits.width() / stripCells;
        m_cellHeight = m_digits.height();
        update();
    }
    applySizeRule();
}

void TDigitsPanel::setDigits(const QPixmap* strip)
{
    if (!strip || strip->isNull())
        return;
    const QImage image = strip->toImage();
    setDigits(&image);
}

void TDigitsPanel::bevelWidthChanged()
{
    update();
    applySizeRule();
}

void TDigitsPanel::setLength(int length)
{
    m_length = std::clamp(length, 1, 8);
    update();
    applySizeRule();
}

void TDigitsPanel::setMargin(int margin)
{
    m_margin = std::clamp(margin, 0, 255);
    update();
    applySizeRule();
}

void TDigitsPanel::setValue(int value)
{
    m_value = value == INT_MIN ? INT_MAX : std::abs(value);
    update();
}

QSize TDigitsPanel::ruleSize() const
{
    const int frame = 2 * frameInset();
    return QSize(frame + m_margin + (m_cellWidth + m_margin) * m_length,
                 frame + 2 * m_margin + m_cellHeight);
}

void TDigitsPanel::applySizeRule()
{
    m_sizePending = false;
    setFixedSize(ruleSize());
}

void TDigitsPanel::bevelCutChanged()
{
    update();
    // The frame's size stays until the next placement. Until then the size is left free, so
    // that a resize request reaches resizeEvent at all and can be answered with the new size.
    if (ruleSize() == size()) {
        applySizeRule();
    } else {
        m_sizePending = true;
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TDigitsPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_sizePending)
        applySizeRule();
}

void TDigitsPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_sizePending)
        applySizeRule();
}

void TDigitsPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Cells are copied pixel for pixel; at whole scale factors each pixel becomes a clean block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Where the screen has more pixels, the cells come from the strip at twice the resolution,
    // copied at device resolution at a ratio of 2 and reduced smoothly at any other ratio.
    const qreal ratio = paintRatio(painter);
    const QImage fine = ratio > 1.0 ? doubleResolution(m_digits) : QImage();
    if (!fine.isNull() && ratio != 2.0)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect area = paintFrame(painter);
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return;

    // Right-aligned in Length characters; a longer number keeps its leading digits.
    char text[16];
    std::snprintf(text, sizeof text, "%*d", m_length, m_value);
    QRect cell(area.left() + m_margin, area.top() + m_margin, m_cellWidth, m_cellHeight);
    for (int i = 0; i < m_length; ++i) {
        const char c = text[i];
        const int source = c >= '0' && c <= '9' ? c - '0' : blankCell;
        const QRect from(source * m_cellWidth, 0, m_cellWidth, m_cellHeight);
        if (fine.isNull())
            painter.drawImage(cell, m_digits, from);
        else
            painter.drawImage(cell, fine, QRect(from.topLeft() * 2, from.size() * 2));
        cell.translate(m_cellWidth + m_margin, 0);
    }
}
