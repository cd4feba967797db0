// A plain panel with a raised outer and a lowered inner bevel, the frame around the window's pictures.
#pragma once

#include "controls/bevelframe.h"

// Sized freely by its owner; children lie in the panel's own coordinates, and clientRect()
// tells where the bevels end (4, 4, 96 × 96 for a 104 × 104 panel with the defaults).
class TPanel : public BevelFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    // The area inside both bevels; also the widget's contentsRect().
    QRect clientRect() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void bevelCutChanged() override { frameChanged(); }
    void bevelWidthChanged() override { frameChanged(); }

private:
    void frameChanged();
};
