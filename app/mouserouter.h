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

    // How the router learns whether its window is the one under the pointer. Under X (and the
    // offscreen platform) the window server says which window lies on top at a screen point.
    // Wayland tells a client nothing about other windows, nor where its own lie; it sends the
    // pointer's events to the window under the pointer, with an enter and a leave.
    enum class WindowFinding { ByPosition, ByPointerFocus };
    static WindowFinding platformWindowFinding();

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

    // Chosen from the platform at construction; a test may switch it.
    void setWindowFinding(WindowFinding finding) { finding_ = finding; }
    WindowFinding windowFinding() const { return finding_; }

    // A widget of the same window outside the client area, such as the menu bar: a button
    // pressed there still lets the pointer's movement and the release of the right and middle
    // buttons reach the control under the pointer, and the widget keeps its own events.
    void watchOutside(QWidget* widget);

    // The routed control that is really visible under the screen point: nullptr outside the
    // client area and wherever another window lies over it.
    QWidget* controlAt(const QPoint& globalPos) const;
    // Whether another window lies over this point of the client area.
    bool coveredAt(const QPoint& globalPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool windowOnTopAt(const QPoint& globalPos) const;
    void deliverMove(QWidget* target, const QPoint& globalPos);
    void deliverRelease(QWidget* target, Qt::MouseButton button);
    bool routeOutsideEvent(QMouseEvent* mouse);

    QWidget* surface_;
    QWidget* board_ = nullptr;
    Handlers handlers_;
    QHash<const QWidget*, Route> routes_;
    QSet<const QWidget*> outside_;
    QPointer<QWidget> leftPressed_;
    WindowFinding finding_;
    // Wayland only: the window has the pointer, as its events and its enter and leave tell.
    bool pointerInWindow_ = false;
};
