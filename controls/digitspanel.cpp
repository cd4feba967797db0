// The LED-style counter: a number drawn as cells copied from a digit strip, inside a bevelled frame.
#include "controls/digitspanel.h"

#include "common/digitcells.h"
#include "controls/devicepicture.h"

#include <QPainter>
#include <QPixmap>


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
        const DigitCellSize cell = digitCellSize(m_digits.width(), m_digits.height());
        m_cellWidth = cell.width;
        m_cellHeight = cell.height;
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
    m_length = clampDigitLength(length);
    update();
    applySizeRule();
}

void TDigitsPanel::setMargin(int margin)
{
    m_margin = clampDigitMargin(margin);
    update();
    applySizeRule();
}

void TDigitsPanel::setValue(int value)
{
    m_value = digitMagnitude(value);
    update();
}

QSize TDigitsPanel::ruleSize() const
{
    const DigitCellSize size = digitDisplaySize(frameInset(), m_margin, m_length, {m_cellWidth, m_cellHeight});
    return QSize(size.width, size.height);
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

    const std::vector<int> cells = digitCells(m_value, m_length);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const QRect cell(area.left() + digitCellLeft(i, m_margin, m_cellWidth), area.top() + digitCellTop(m_margin),
                         m_cellWidth, m_cellHeight);
        const QRect from(cells[i] * m_cellWidth, 0, m_cellWidth, m_cellHeight);
        if (fine.isNull())
            painter.drawImage(cell, m_digits, from);
        else
            painter.drawImage(cell, fine, QRect(from.topLeft() * 2, from.size() * 2));
    }
}
