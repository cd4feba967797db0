// The bevelled frame over a filled face that the panel and the digit display share, with the
// properties both of them offer.
#pragma once

#include <QColor>
#include <QWidget>

#include "controls/bevel.h"

class QPainter;

class BevelFrame : public QWidget {
    Q_OBJECT
public:
    TBevelCut BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(TBevelCut cut);
    TBevelCut BevelInner() const { return m_bevelInner; }
    void setBevelInner(TBevelCut cut);
    // 0..255; values outside are clamped.
    int BevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    explicit BevelFrame(QWidget* parent);

    // Told after a bevel was switched or cut otherwise, and after the width changed; each frame
    // decides how its size or margins follow.
    virtual void bevelCutChanged() = 0;
    virtual void bevelWidthChanged() = 0;

    // How far the two bevels reach in from every edge.
    int frameInset() const { return bevelInset(m_bevelOuter, m_bevelInner, m_bevelWidth); }
    // Draws both bevels and fills the face; returns the area inside the bevels.
    QRect paintFrame(QPainter& painter) const;

private:
    TBevelCut m_bevelOuter = bvRaised;
    TBevelCut m_bevelInner = bvLowered;
    int m_bevelWidth = 2;
    QColor m_color = Qt::black;
};
