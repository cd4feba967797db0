// The keyboard's frame on the board and the axis drawn in it.
#include "app/boardcursor.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

#include "common/sizingarrow.h"
#include "engine/boardpixels.h"

namespace {

// The bowls are about 65 pixels across at a pitch of 72; a 68-pixel frame rings a bowl and
// leaves flat wood between two neighbouring frames.
constexpr int FrameSize = 68;
// The sizing arrow about as long as the pointer's.
constexpr qreal ArrowLength = 32;

const QColor frameDark(40, 20, 0);
const QColor frameLight(255, 246, 190);

} // namespace

BoardCursor::BoardCursor(QWidget* board, QWidget* window, Handlers handlers)
    : QObject(board), board_(board), handlers_(std::move(handlers))
{
    // The board is the one control of the window that takes the keyboard, so that the keys land
    // here and a screen reader knows the board as the focused control.
    board_->setFocusPolicy(Qt::StrongFocus);
    board_->setFocus();
    board_->installEventFilter(this);
    window->installEventFilter(this);
}

QRect BoardCursor::frameRect(Hollow hollow)
{
    // A ball's disc is centred at (24, 24) of its picture, over the bowl's centre.
    const BoardPixel corner = ballCorner(hollow.column, hollow.row);
    return {corner.x + 24 - FrameSize / 2, corner.y + 24 - FrameSize / 2, FrameSize, FrameSize};
}

void BoardCursor::hide()
{
    if (!shown_)
        return;
    shown_ = false;
    axis_.reset();
    repaintHollow();
    emit changed();
}

void BoardCursor::setAxis(std::optional<CellAxis> axis)
{
    if (axis_ == axis)
        return;
    axis_ = axis;
    if (shown_ && !moving_) {
        repaintHollow();
        emit changed();
    }
}

void BoardCursor::repaintHollow()
{
    board_->update(frameRect(hollow_).adjusted(-2, -2, 2, 2));
}

void BoardCursor::moveTo(Hollow hollow)
{
    repaintHollow();
    hollow_ = hollow;
    shown_ = true;
    repaintHollow();
    // The game now hovers the framed hollow; its hint comes back through setAxis.
    moving_ = true;
    handlers_.hoverHollow(hollow_.column, hollow_.row);
    moving_ = false;
    repaintHollow();
    emit changed();
}

bool BoardCursor::handleKey(QKeyEvent* key)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    int dc = 0;
    int dr = 0;
    std::optional<MouseButton> button;
    switch (key->key()) {
    case Qt::Key_Left: dc = -1; break;
    case Qt::Key_Right: dc = 1; break;
    case Qt::Key_Up: dr = -1; break;
    case Qt::Key_Down: dr = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: button = MouseButton::Left; break;
    case Qt::Key_Space: button = MouseButton::Right; break;
    default: return false;
    }
    if (!handlers_.keysAllowed())
        return true;
    if (button) {
        // A held key would otherwise go on moving the ball, which a held mouse button never does.
        if (shown_ && !key->isAutoRepeat())
            handlers_.release(*button);
        return true;
    }
    if (!shown_) {
        // The first arrow shows the frame where the player is pointing, else in the middle.
        moveTo(handlers_.pointedHollow().value_or(Hollow{2, 2}));
        return true;
    }
    moveTo({std::clamp(hollow_.column + dc, 0, BoardSize - 1), std::clamp(hollow_.row + dr, 0, BoardSize - 1)});
    return true;
}

bool BoardCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == board_ && event->type() == QEvent::Paint) {
        if (shown_) {
            QPainter painter(board_);
            paint(painter);
        }
        return false;
    }
    if (watched != board_ && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return false;
}

void BoardCursor::paint(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A light line between two dark hairlines stands out on the wood, the balls and the shadows.
    const QRectF frame = frameRect(hollow_);
    painter.setPen(QPen(frameDark, 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    painter.setPen(QPen(frameLight, 2));
    painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 6, 6);
    painter.setPen(QPen(frameDark, 1));
    painter.drawRoundedRect(frame.adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
    if (axis_)
        drawSizingArrow(painter, frame.center(), *axis_, ArrowLength);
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
    painter.translate(centre);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.restore();
}
