// Texts, fonts and placement shared by every window of the program.
#include "dialogs/appearance.h"

#include "translations/language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void installGermanTexts(QCoreApplication& app)
{
    installTexts(app, Language::German);
}

void installFontSubstitutes()
{
    // Liberation Sans has the widths of Arial, and of the classic small dialog font closely enough
    // that every label's text fits its fixed box.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QFont pixelFont(const QString& family, int pixelSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

namespace {

bool placeCentred(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    window.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    return outer != window.size();
}

// A window manager frames a window only after it has been shown, and tells the program the
// frame's size some moments later, so a window centred right after show() is centred by its bare
// client area and sits half a caption too low. This centres it once more as soon as the frame is
// known. Without a window manager no frame ever comes, so the watch ends after a short while and
// never moves a window the player has already placed.
class CentreWhenFramed : public QObject {
public:
    static constexpr int WatchMs = 3000;

    explicit CentreWhenFramed(QWidget& window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("CentreWhenFramed"));
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        QTimer::singleShot(WatchMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (!done_ && window_.frameGeometry().size() != window_.size()) {
                done_ = true;
                placeCentred(window_);
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
    bool done_ = false;
};

} // namespace

void centreOnScreen(QWidget& window)
{
    const bool framed = placeCentred(window);
    if (!framed && window.isVisible() && !window.findChild<QObject*>(QStringLiteral("CentreWhenFramed"),
                                                                     Qt::FindDirectChildrenOnly))
        new CentreWhenFramed(window);
}
