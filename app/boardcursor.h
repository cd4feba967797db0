// Keyboard play on the desktop's board: the shell's keyboard frame fed with Qt's keys, the frame
// drawn on the board control, and the axis of the framed hollow drawn over it as the pointer's
// sizing arrow.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include "engine/axis.h"
#include "shell/keyboardframe.h"

class QKeyEvent;
class QPainter;
class QWidget;

class BoardCursor : public QObject {
    Q_OBJECT
public:
    using Handlers = KeyboardFrame::Handlers; // its `changed` is this object's own

    // `board` is the control over the board picture; `window` the window whose keys play.
    BoardCursor(QWidget* board, QWidget* window, Handlers handlers);

    const KeyboardFrame& frame() const { return frame_; }
    bool shown() const { return frame_.shown(); }
    Hollow hollow() const { return frame_.hollow(); }
    std::optional<CellAxis> axisShown() const { return frame_.axisShown(); }
    // What the last change did, for the announcements that follow it.
    const FrameChange& lastChange() const { return lastChange_; }

    void hide() { frame_.hide(); }
    void setAxis(std::optional<CellAxis> axis) { frame_.setAxis(axis); }

    // The frame's rectangle around hollow (column, row), in the board control's coordinates.
    static QRect frameRect(Hollow hollow);

signals:
    // The framed hollow or what is drawn there changed (also when the frame goes).
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* key);
    void paint(QPainter& painter) const;
    void repaintHollow(Hollow hollow);

    QWidget* board_;
    FrameChange lastChange_;
    KeyboardFrame frame_;
};

// Draws the sizing arrow of `axis` centred on `centre`, `length` logical pixels from tip to tip,
// black with a white rim like the pointer's.
void drawSizingArrow(QPainter& painter, QPointF centre, CellAxis axis, qreal length);
