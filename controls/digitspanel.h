// The LED-style counter: a number drawn as cells copied from a digit strip, inside a bevelled frame.
#pragma once

#include <QImage>

#include <cstddef>

#include "controls/bevelframe.h"

class QPixmap;

// Shows the magnitude of a whole number in Length positions. Its size always follows from
// the frame, the margin, the length and the strip's cells; requested sizes are ignored.
class TDigitsPanel : public BevelFrame {
    Q_OBJECT
public:
    explicit TDigitsPanel(QWidget* parent = nullptr);

    // The strip: 11 cells side by side (digits 0..9, then an empty position). The display keeps
    // a copy of its own; a null or empty picture is ignored.
    const QImage& Digits() const { return m_digits; }
    void setDigits(const QImage* strip);
    void setDigits(const QPixmap* strip);
    void setDigits(const QImage& strip) { setDigits(&strip); }
    void setDigits(const QPixmap& strip) { setDigits(&strip); }
    void setDigits(std::nullptr_t) {}

    // 1..8 positions; values outside are clamped.
    int Length() const { return m_length; }
    void setLength(int length);
    // 0..255; values outside are clamped.
    int Margin() const { return m_margin; }
    void setMargin(int margin);
    // Holds the magnitude; the sign is the owner's business. The magnitude of INT_MIN does not
    // fit and is held as INT_MAX, which shows the same first eight digits.
    int Value() const { return m_value; }
    void setValue(int value);

    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    // Draws at once instead of at the next paint of the window.
    void Refresh() { repaint(); }

    QSize sizeHint() const override { return ruleSize(); }
    QSize minimumSizeHint() const override { return ruleSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void bevelCutChanged() override;
    void bevelWidthChanged() override;

private:
    QSize ruleSize() const;
    void applySizeRule();

    QImage m_digits;
    int m_length = 4;
    int m_margin = 2;
    int m_value = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    // A bevel was switched on or off and the size has not caught up yet: the next placement does it.
    bool m_sizePending = false;
};
