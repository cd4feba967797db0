// The routing of mouse events over the main window's client area.
#include "app/mouserouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

MouseRouter::MouseRouter(QWidget* surface, Handlers handlers)
    : QObject(surface), surface_(surface), handlers_(std::move(handlers))
{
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

bool MouseRouter::coveredAt(const QPoint& globalPos) const
{
    // Outside its client area the held button keeps the mouse as before; inside it, another
    // window lying over the board hides the board.
    // Qt asks the window server (under X) which window is on top, so another program's window
    // counts as well as the program's own.
    return surface_->rect().contains(surface_->mapFromGlobal(globalPos))
           && QApplication::topLevelAt(globalPos) != surface_->window();
}

QWidget* MouseRouter::controlAt(const QPoint& globalPos) const
{
    const QPoint local = surface_->mapFromGlobal(globalPos);
    if (!surface_->rect().contains(local))
        return nullptr;
    // The client area counts only where its own window is the one on top: a help window or any
    // other program's window lying over the board hides it from the pointer.
    if (QApplication::topLevelAt(globalPos) != surface_->window())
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
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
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
