// A fixed-size window that answers maximise and full screen with its own size.
#include "dialogs/windowsize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

class WindowSizeKeeper : public QObject {
public:
    explicit WindowSizeKeeper(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("WindowSizeKeeper"));
        window.installEventFilter(this);
        watchHandle();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show:
            watchHandle();
            break;
        case QEvent::WindowStateChange:
            if (window_.windowState() & Enlarged) {
                if (isFixed() || lifted_) {
                    // Asked from inside the state change, Qt would take the old state for the new.
                    QMetaObject::invokeMethod(this, &WindowSizeKeeper::returnToNormal, Qt::QueuedConnection);
                }
            }
            break;
        case QEvent::Resize:
            // Back in its normal state at its own size, as the compositor has now confirmed: only
            // now may the window be fixed again, or Qt would shrink it while the compositor still
            // holds it maximised.
            if (lifted_ && !(window_.windowState() & Enlarged) && window_.size() == *lifted_) {
                window_.setMaximumSize(*lifted_);
                lifted_.reset();
                if (layoutFixed_)
                    window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
                layoutFixed_ = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool isFixed() const { return window_.minimumSize() == window_.maximumSize(); }

    void watchHandle()
    {
        QWindow* handle = window_.windowHandle();
        if (!handle || handle == handle_)
            return;
        handle_ = handle;
        // Qt's title bar on Wayland asks the window itself, and this signal comes at once, before
        // the compositor's answer: the one moment to let the window take the maximised size.
        connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
            if ((state & Enlarged) && onWayland() && isFixed() && !lifted_) {
                lifted_ = window_.maximumSize();
                // A layout that fixes the window's size would fix it again at its next turn.
                if (QLayout* layout = window_.layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
                    layoutFixed_ = true;
                    layout->setSizeConstraint(QLayout::SetMinimumSize);
                }
                window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            }
        });
    }

    static bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

    void returnToNormal()
    {
        if (window_.windowState() & Enlarged)
            window_.setWindowState(window_.windowState() & ~Enlarged);
    }

    QWidget& window_;
    QPointer<QWindow> handle_;
    // The maximum size the window had before it followed a maximised state on Wayland.
    std::optional<QSize> lifted_;
    bool layoutFixed_ = false;
};

} // namespace

void keepWindowSize(QWidget& window)
{
    if (!window.findChild<WindowSizeKeeper*>(QStringLiteral("WindowSizeKeeper"), Qt::FindDirectChildrenOnly))
        new WindowSizeKeeper(window);
}
