// Delivers the pointer's movements and button releases over a window's client area the way the
// layout routes them: to the board, to the window's own movement handler, or nowhere.
#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>

#include <functional>

#include "common/controltable.h"

class QMouseEvent;
class QWidget;


class MouseRouter : public QObject {
public:
    using Route = MouseRoute;

    struct Handlers {
        std::function<void()> formMove;                         // over the bare area and the listed controls
        std::function<void(QPoint boardPoint)> boardMove;       // in the board's own coordinates
        std::function<void(Qt::MouseButton button)> boardRelease;
    };

    // `surface` is the client area; it and its descendants are routed by setRoute.
    MouseRouter(QWidget* surface, Handlers handlers);

    // `control` handles movement as `route`; the one control routed as the board also receives
    // the button releases.
    void setRoute(QWidget* control, Route route);
    Route routeOf(const QWidget* control) const;

    // A widget of the same window outside the client area, such as the menu bar: a button
    // pressed there still lets the pointer's movement and the release of the right and middle
    // buttons reach the control under the pointer, and the widget keeps its own events.
    void watchOutside(QWidget* widget);

    // The routed control that is really visible under the screen point: nullptr outside the
    // client area and wherever another window lies over it.
    QWidget* controlAt(const QPoint& globalPos) const;
    // Whether another of the program's windows lies over this point.
    bool coveredAt(const QPoint& globalPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliverMove(QWidget* target, const QPoint& globalPos);
    void deliverRelease(QWidget* target, Qt::MouseButton button);
    bool routeOutsideEvent(QMouseEvent* mouse);

    QWidget* surface_;
    QWidget* board_ = nullptr;
    Handlers handlers_;
    QHash<const QWidget*, Route> routes_;
    QSet<const QWidget*> outside_;
    QPointer<QWidget> leftPressed_;
};
