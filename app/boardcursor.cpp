// The keyboard's frame on the desktop's board and the axis drawn in it.
#include "app/boardcursor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "common/sizingarrow.h"

namespace {

const QColor frameDark(40, 20, 0);
const QColor frameLight(255, 246, 190);

std::optional<BoardKey> boardKey(int key)
{
    // Both Enter keys act as Return. Any other key gives no value, and handleKey() then leaves it
    // to the window.
    switch (key) {
    case Qt::Key_Left: return BoardKey::Left;
    case Qt::Key_Right: return BoardKey::Right;
    case Qt::Key_Up: return BoardKey::Up;
    case Qt::Key_Down: return BoardKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return BoardKey::Return;
    case Qt::Key_Space: return BoardKey::Space;
    default: return std::nullopt;
    }
}

KeyboardFrame::Handlers withChanged(KeyboardFrame::Handlers handlers, std::function<void(const FrameChange&)> changed)
{
    // Replaces whatever `changed` the caller supplied; the other handlers pass through untouched.
    handlers.changed = std::move(changed);
    return handlers;
}

} // namespace

BoardCursor::BoardCursor(QWidget* board, QWidget* window, Handlers handlers)
    : QObject(board), board_(board), frame_(withChanged(std::move(handlers), [this](const FrameChange& change) {
          // Stored before the signal goes out, so that listeners can read lastChange(). The hollow
          // left and the present one are both repainted, the first to wipe the old frame.
          lastChange_ = change;
          if (change.previous)
              repaintHollow(*change.previous);
          repaintHollow(frame_.hollow());
          emit changed();
      }))
{
    // The board is the one control of the window that takes the keyboard, so that the keys land
    // here and a screen reader knows the board as the focused control.
    board_->setFocusPolicy(Qt::StrongFocus);
    board_->setFocus();
    board_->installEventFilter(this);
    // The board's filter serves painting and the window's serves the keys.
    window->installEventFilter(this);
}

QRect BoardCursor::frameRect(Hollow hollow)
{
    const FrameBox box = frameBox(hollow);
    return {box.x, box.y, box.size, box.size};
}

void BoardCursor::repaintHollow(Hollow hollow)
{
    // The margin of two pixels makes sure that softened edges are redrawn as well.
    board_->update(frameRect(hollow).adjusted(-2, -2, 2, 2));
}

bool BoardCursor::handleKey(QKeyEvent* key)
{
    const std::optional<BoardKey> k = boardKey(key->key());
    if (!k)
        return false;
    // Keypad keys carry a modifier of their own, which is masked out so that they do not count as
    // pressed together with Ctrl or Shift. The result decides whether the key is consumed.
    return frame_.press(*k, (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier, key->isAutoRepeat());
}

bool BoardCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == board_ && event->type() == QEvent::Paint) {
        if (frame_.shown()) {
            QPainter painter(board_);
            paint(painter);
        }
        // Returning false lets the control handle its own paint event afterwards.
        return false;
    }
    // A key the board ignores travels on to the window. Handling it only there keeps one press
    // from being played twice.
    if (watched != board_ && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return false;
}

void BoardCursor::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A light line between two dark hairlines stands out on the wood, the balls and the shadows.
    const QRectF frame = frameRect(frame_.hollow());
    // The insets make the lines meet without gaps: the outer one covers pixels 0 to 1 from the
    // edge, the light one 1 to 3, the inner one 3 to 4.
    painter.setPen(QPen(frameDark, 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.setPen(QPen(frameLight, 2));
    painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 6, 6);
    painter.setPen(QPen(frameDark, 1));
    painter.drawRoundedRect(frame.adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
    if (const std::optional<CellAxis> axis = frame_.axisShown())
        drawSizingArrow(painter, frame.center(), *axis, FrameArrowLength);
}

void drawSizingArrow(QPainter& painter, QPointF centre, CellAxis axis, qreal length)
{
    QPainterPath arrow;
    const auto outline = sizingArrowOutline(axis, length);
    arrow.moveTo(outline[0].x, outline[0].y);
    for (std::size_t i = 1; i < outline.size(); ++i)
        arrow.lineTo(outline[i].x, outline[i].y);
    arrow.closeSubpath();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline is laid out around the origin, so moving the painter puts it on `centre`; save()
    // and restore() keep this from the caller.
    painter.translate(centre);
    // The pen straddles the outline, so half of its width lies outside the black shape. Mitred
    // joins keep the tips pointed.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.restore();
}
