// Keyboard play on the board: a focus frame that the arrow keys move over the hollows, the axis
// of the framed hollow drawn over it as the pointer's sizing arrow, and Return and Space as the
// left and right button's release there.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

#include "engine/axis.h"

class QKeyEvent;
class QPainter;
class QWidget;

class BoardCursor : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void(int column, int row)> hoverHollow; // makes the hollow the hovered one
        std::function<void(MouseButton button)> release;       // the board's release handler
        std::function<bool()> keysAllowed;                     // false while a box is open or the game is busy
        std::function<std::optional<Hollow>()> pointedHollow;  // the hollow under the pointer, if any
    };

    // `board` is the control over the board picture; `window` the window whose keys play.
    BoardCursor(QWidget* board, QWidget* window, Handlers handlers);

    bool shown() const { return shown_; }
    Hollow hollow() const { return hollow_; }
    // The axis drawn over the framed hollow: none when the frame is hidden or the hint was wiped.
    std::optional<CellAxis> axisShown() const { return shown_ ? axis_ : std::nullopt; }

    // The pointer moved over the board: the frame goes, mouse play goes on.
    void hide();
    // The game's hint for the hovered hollow changed; while the frame is shown it is drawn here
    // instead of by the pointer. Nothing wipes it but the game, and only a key brings it back.
    void setAxis(std::optional<CellAxis> axis);

    // The frame's rectangle around hollow (column, row), in the board control's coordinates.
    static QRect frameRect(Hollow hollow);

signals:
    // The framed hollow or what is drawn there changed (also when the frame goes).
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(QKeyEvent* key);
    void moveTo(Hollow hollow);
    void paint(QPainter& painter) const;
    void repaintHollow();

    QWidget* board_;
    Handlers handlers_;
    bool shown_ = false;
    bool moving_ = false; // one announcement for a move, not one more for its new axis
    Hollow hollow_{2, 2};
    std::optional<CellAxis> axis_;
};

// Draws the sizing arrow of `axis` centred on `centre`, `length` logical pixels from tip to tip,
// black with a white rim like the pointer's.
void drawSizingArrow(QPainter& painter, QPointF centre, CellAxis axis, qreal length);
