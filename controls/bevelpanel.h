// A plain panel with a raised outer and a lowered inner bevel, the frame around the window's pictures.
#pragma once

#include <QColor>
#include <QWidget>

#include "controls/bevel.h"

// Sized freely by its owner; children lie in the panel's own coordinates, and clientRect()
// tells where the bevels end (4, 4, 96 × 96 for a 104 × 104 panel with the defaults).
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut cut);
    // 0..255; values outside are clamped.
    int BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);

    // The area inside both bevels; also the widget's contentsRect().
    QRect clientRect() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void frameChanged();

    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvLowered;
    int m_bevelWidth = 2;
    QColor m_color = Qt::black;
};
