// The routing of mouse events over the main window's client area.
#include "app/mouserouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

MouseRouter::MouseRouter(QWidget* surface, Handlers handlers)
    : QObject(surface), surface_(surface), handlers_(std::move(handlers)), finding_(platformWindowFinding())
{
    // For the window's enter and leave.
    surface_->window()->installEventFilter(this);
}

MouseRouter::WindowFinding MouseRouter::platformWindowFinding()
{
    // On Wayland Qt reports every window of its own at 0,0, so a window found by position would
    // be whichever of them came last, such as the help window, wherever it really lies.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? WindowFinding::ByPointerFocus
                                                                                 : WindowFinding::ByPosition;
}

void MouseRouter::setRoute(QWidget* control, Route route)
{
    if (!routes_.contains(control)) {
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }
    routes_.insert(control, route);
    if (route == Route::Board)
        board_ = control;
}

MouseRouter::Route MouseRouter::routeOf(const QWidget* control) const
{
    return routes_.value(control, Route::Swallow);
}

void MouseRouter::watchOutside(QWidget* widget)
{
    if (outside_.contains(widget) || routes_.contains(widget))
        return;
    outside_.insert(widget);
    widget->installEventFilter(this);
}

bool MouseRouter::windowOnTopAt(const QPoint& globalPos) const
{
    if (finding_ == WindowFinding::ByPosition) {
        // Qt asks the window server (under X) which window is on top, so another program's
        // window counts as well as the program's own.
        return QApplication::topLevelAt(globalPos) == surface_->window();
    }
    // The compositor sent this event to our window, so the pointer is over it, unless it has
    // left since. While a button is held the compositor keeps sending the pointer's events to
    // the window where it was pressed, without a leave, so a window lying over the board then
    // goes unnoticed: Wayland does not tell.
    return pointerInWindow_;
}

bool MouseRouter::coveredAt(const QPoint& globalPos) const
{
    // Outside its client area the held button keeps the mouse as before; inside it, another
    // window lying over the board hides the board.
    return surface_->rect().contains(surface_->mapFromGlobal(globalPos)) && !windowOnTopAt(globalPos);
}

QWidget* MouseRouter::controlAt(const QPoint& globalPos) const
{
    const QPoint local = surface_->mapFromGlobal(globalPos);
    if (!surface_->rect().contains(local))
        return nullptr;
    // The client area counts only where its own window is the one on top: a help window or any
    // other program's window lying over the board hides it from the pointer.
    if (!windowOnTopAt(globalPos))
        return nullptr;
    QWidget* w = surface_->childAt(local);
    return w ? w : surface_;
}

void MouseRouter::deliverMove(QWidget* target, const QPoint& globalPos)
{
    switch (routeOf(target)) {
    case Route::Board:
        handlers_.boardMove(target->mapFromGlobal(globalPos));
        break;
    case Route::Form:
        handlers_.formMove();
        break;
    case Route::Swallow:
        break;
    }
}

void MouseRouter::deliverRelease(QWidget* target, Qt::MouseButton button)
{
    if (target && target == board_)
        handlers_.boardRelease(button);
}

bool MouseRouter::routeOutsideEvent(QMouseEvent* mouse)
{
    const QPoint global = mouse->globalPosition().toPoint();
    switch (mouse->type()) {
    case QEvent::MouseMove:
        // A left button pressed out here holds the mouse for the widget it was pressed on.
        if (!(mouse->buttons() & Qt::LeftButton))
            if (QWidget* target = controlAt(global))
                deliverMove(target, global);
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() != Qt::LeftButton)
            deliverRelease(controlAt(global), mouse->button());
        break;
    default:
        break;
    }
    // The widget out here still gets its own events.
    return false;
}

bool MouseRouter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == surface_->window() && (type == QEvent::Enter || type == QEvent::Leave)) {
        pointerInWindow_ = type == QEvent::Enter;
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Without a held button the compositor sends the pointer's events only to the window under
    // it; Qt drops the enter that comes while a box keeps the window blocked.
    const bool heldBefore = type == QEvent::MouseButtonRelease || (mouse->buttons() & ~mouse->button());
    if (!heldBefore)
        pointerInWindow_ = true;
    if (outside_.contains(widget))
        return routeOutsideEvent(mouse);
    if (!routes_.contains(widget))
        return false;

    const QPoint global = mouse->globalPosition().toPoint();
    // The left button holds the mouse for the control it was pressed on; the other buttons and
    // plain movement go to the control under the pointer.
    const bool leftHeld = (mouse->buttons() & Qt::LeftButton) && leftPressed_;
    switch (type) {
    case QEvent::MouseMove:
        // Held or not, the button does not reach through another of the program's windows (the
        // help window) lying over the board.
        if (leftHeld && coveredAt(global))
            return true;
        if (QWidget* target = leftHeld ? leftPressed_.data() : controlAt(global))
            deliverMove(target, global);
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            leftPressed_ = controlAt(global);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            QWidget* target = leftPressed_.data();
            leftPressed_ = nullptr;
            if (!coveredAt(global))
                deliverRelease(target, Qt::LeftButton);
        } else {
            deliverRelease(controlAt(global), mouse->button());
        }
        return true;
    default:
        return true;
    }
}
