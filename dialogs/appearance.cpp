// Texts, fonts and placement shared by every window of the program.
#include "dialogs/appearance.h"

#include "translations/language.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// The X protocol library's connection, only ever handed on.
struct xcb_connection_t;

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

// _MOTIF_WM_HINTS, as X window managers read it: which functions the window offers and which
// decorations its frame draws.
enum : std::uint32_t {
    MwmHintsFunctions = 1,
    MwmHintsDecorations = 2,
    MwmFuncMove = 4,
    MwmFuncClose = 32,
    MwmDecorBorder = 2,
    MwmDecorTitle = 8,
};

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The few calls of the X protocol library that read and write a window's property. The program
// finds them in the library Qt's X platform has already loaded, so neither the build nor another
// platform needs it.
class XcbProperties {
public:
    static XcbProperties& instance()
    {
        static XcbProperties calls;
        return calls;
    }

    void write(WId window, const char* name, const std::array<std::uint32_t, 5>& values)
    {
        xcb_connection_t* c = connection();
        const std::uint32_t property = c && window ? atom(c, name) : 0;
        if (!property)
            return;
        changeProperty(c, 0 /* replace */, std::uint32_t(window), property, property, 32, std::uint32_t(values.size()),
                       values.data());
        flush(c);
    }

    // The 32-bit values of a property, empty where the window has none.
    QList<std::uint32_t> read(WId window, const char* name)
    {
        QList<std::uint32_t> values;
        xcb_connection_t* c = connection();
        const std::uint32_t property = c && window ? atom(c, name) : 0;
        if (!property)
            return values;
        void* reply = getPropertyReply(c, getProperty(c, 0, std::uint32_t(window), property, 0 /* any type */, 0, 16), nullptr);
        if (!reply)
            return values;
        const int bytes = getPropertyValueLength(reply);
        const auto* data = static_cast<const std::uint32_t*>(getPropertyValue(reply));
        // The length counts format units; only 32-bit properties are read here.
        if (static_cast<const std::uint8_t*>(reply)[1] == 32)
            for (int i = 0; i < bytes / 4; ++i)
                values << data[i];
        std::free(reply);
        return values;
    }

private:
    struct Cookie {
        unsigned int sequence;
    };
    struct AtomReply {
        std::uint8_t responseType, pad;
        std::uint16_t sequence;
        std::uint32_t length;
        std::uint32_t atom;
    };

    XcbProperties() : library(QStringLiteral("xcb"), 1)
    {
        resolve(internAtom, "xcb_intern_atom");
        resolve(internAtomReply, "xcb_intern_atom_reply");
        resolve(changeProperty, "xcb_change_property");
        resolve(getProperty, "xcb_get_property");
        resolve(getPropertyReply, "xcb_get_property_reply");
        resolve(getPropertyValue, "xcb_get_property_value");
        resolve(getPropertyValueLength, "xcb_get_property_value_length");
        resolve(flush, "xcb_flush");
    }

    template <typename Function>
    void resolve(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(library.resolve(name));
        usable = usable && function;
    }

    xcb_connection_t* connection() const
    {
#if QT_CONFIG(xcb)
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        return usable && x11 ? x11->connection() : nullptr;
#else
        return nullptr;
#endif
    }

    std::uint32_t atom(xcb_connection_t* c, const char* name)
    {
        // One connection for the whole run: its atoms never change.
        if (const auto known = atoms.constFind(name); known != atoms.constEnd())
            return *known;
        AtomReply* reply = internAtomReply(c, internAtom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        if (!reply)
            return 0;
        const std::uint32_t value = reply->atom;
        std::free(reply);
        atoms.insert(name, value);
        return value;
    }

    QLibrary library;
    bool usable = true;
    QHash<QByteArray, std::uint32_t> atoms;
    Cookie (*internAtom)(xcb_connection_t*, std::uint8_t, std::uint16_t, const char*) = nullptr;
    AtomReply* (*internAtomReply)(xcb_connection_t*, Cookie, void**) = nullptr;
    Cookie (*changeProperty)(xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint8_t,
                             std::uint32_t, const void*) = nullptr;
    Cookie (*getProperty)(xcb_connection_t*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t) = nullptr;
    void* (*getPropertyReply)(xcb_connection_t*, Cookie, void**) = nullptr;
    void* (*getPropertyValue)(const void*) = nullptr;
    int (*getPropertyValueLength)(const void*) = nullptr;
    int (*flush)(xcb_connection_t*) = nullptr;
};

// Qt words a caption without any button as "no decorations named", which a window manager reads
// as its full frame with every button and the system menu. This writes the hints in full each
// time the window is about to be mapped, after Qt has written its own.
class FrameHints : public QObject {
public:
    FrameHints(QWidget& window, WindowFrame frame) : QObject(&window), window_(window), frame_(frame)
    {
        setObjectName(QStringLiteral("FrameHints"));
        window.installEventFilter(this);
    }

    void write()
    {
        if (!onX() || !window_.isWindow())
            return;
        const std::uint32_t functions = frame_ == WindowFrame::CaptionAndClose ? MwmFuncMove | MwmFuncClose : MwmFuncMove;
        XcbProperties::instance().write(window_.winId(), "_MOTIF_WM_HINTS",
                                        {MwmHintsFunctions | MwmHintsDecorations, functions,
                                         MwmDecorBorder | MwmDecorTitle, 0, 0});
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A widget hears of its showing before its window is mapped, so the window manager
        // reads these hints, not Qt's; a window made anew while shown gets them again.
        if (event->type() == QEvent::Show || (event->type() == QEvent::WinIdChange && window_.isVisible()))
            write();
        return false;
    }

private:
    QWidget& window_;
    WindowFrame frame_;
};

// The frame around a shown window, as the window manager reports it, or null margins while it has
// not. On X that is the manager's own word (_NET_FRAME_EXTENTS): what Qt derives from the window
// tree can be read while the manager is still reparenting, and is then wrong by a caption.
QMargins reportedFrame(const QWidget& window)
{
    if (!window.isVisible() || !window.isWindow())
        return {};
    if (onX()) {
        const QList<std::uint32_t> extents = XcbProperties::instance().read(window.winId(), "_NET_FRAME_EXTENTS");
        if (extents.size() < 4)
            return {};
        // The property counts device pixels; the window's geometry is in Qt's units.
        const qreal ratio = window.devicePixelRatioF();
        return QMargins(qRound(extents[0] / ratio), qRound(extents[2] / ratio), qRound(extents[1] / ratio),
                        qRound(extents[3] / ratio));
    }
    const QRect frame = window.frameGeometry(), client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// The frame a window has, or is about to have: its own once reported, else that of `like` (a
// window framed by the same manager), else none.
QMargins frameOf(const QWidget& window, const QWidget* like)
{
    const QMargins own = reportedFrame(window);
    if (!own.isNull() || !like)
        return own;
    return reportedFrame(*like);
}

// Puts the window's frame, given its margins, at `frameTopLeft`. The client area is placed, not
// the frame: Qt turns a frame position into a client position by the frame it has derived itself.
void moveFrameTo(QWidget& window, QPoint frameTopLeft, const QMargins& frame)
{
    const QPoint client = frameTopLeft + QPoint(frame.left(), frame.top());
    if (window.geometry().topLeft() != client)
        window.setGeometry(QRect(client, window.size()));
}

QPoint centredIn(const QRect& area, QSize frameSize)
{
    return QPoint(area.x() + (area.width() - frameSize.width()) / 2, area.y() + (area.height() - frameSize.height()) / 2);
}

// Where the window's frame is to stand, given its margins.
using Placement = std::function<QPoint(const QMargins& frame)>;

// A window manager frames a window only after it has been shown, and reports the frame some
// moments later; until then the window is placed by the frame it will probably have (that of the
// window it belongs to), and again whenever it changes size (a box sizes itself as it shows).
// Once the frame is reported the window is placed by it, and kept there until it has stayed put
// for a moment, since a manager may place a new window itself after the program did. Without a
// window manager no frame ever comes, so the watch ends after a short while and never moves a
// window the player has placed.
class PlaceWhenFramed : public QObject {
public:
    static constexpr int WatchMs = 3000;
    static constexpr int TickMs = 40;
    static constexpr int SettledTicks = 5;

    PlaceWhenFramed(QWidget& window, const QWidget* like, Placement placement)
        : QObject(&window), window_(window), like_(like), placement_(std::move(placement))
    {
        setObjectName(QStringLiteral("PlaceWhenFramed"));
        window.installEventFilter(this);
        connect(&ticks_, &QTimer::timeout, this, &PlaceWhenFramed::tick);
        if (window.isVisible())
            startWatch();
    }

    void place() { moveFrameTo(window_, placement_(frameOf(window_, like_)), frameOf(window_, like_)); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            place();
            startWatch();
        } else if (event->type() == QEvent::Resize && reportedFrame(window_).isNull()) {
            // Unframed, only a new size moves it: a move of its own is the player's or a test's.
            place();
        }
        return false;
    }

private:
    void startWatch()
    {
        if (ticks_.isActive())
            return;
        ticks_.start(TickMs);
        QTimer::singleShot(WatchMs, this, &QObject::deleteLater);
    }

    void tick()
    {
        const QMargins frame = reportedFrame(window_);
        if (frame.isNull())
            return;
        const QPoint before = window_.geometry().topLeft();
        moveFrameTo(window_, placement_(frame), frame);
        settled_ = window_.geometry().topLeft() == before ? settled_ + 1 : 0;
        if (settled_ >= SettledTicks)
            deleteLater();
    }

    QWidget& window_;
    QPointer<const QWidget> like_;
    Placement placement_;
    QTimer ticks_;
    int settled_ = 0;
};

// One watch per window: a later call replaces the way an earlier one would have placed it.
void placeNowAndWhenFramed(QWidget& window, const QWidget* like, Placement placement)
{
    delete window.findChild<QObject*>(QStringLiteral("PlaceWhenFramed"), Qt::FindDirectChildrenOnly);
    auto* watch = new PlaceWhenFramed(window, like, std::move(placement));
    watch->place();
}

QRect frameGeometryOf(const QWidget& window)
{
    return window.geometry().marginsAdded(reportedFrame(window));
}

std::int64_t overlapArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : std::int64_t(common.width()) * common.height();
}

} // namespace

void setWindowFrame(QWidget& window, WindowFrame frame)
{
    // The fixed-size mark Qt's message box sets for itself is kept.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | (window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    if (frame == WindowFrame::CaptionAndClose)
        flags |= Qt::WindowCloseButtonHint;
    window.setWindowFlags(flags);
    delete window.findChild<QObject*>(QStringLiteral("FrameHints"), Qt::FindDirectChildrenOnly);
    auto* hints = new FrameHints(window, frame);
    if (window.isVisible())
        hints->write();
}

bool windowsCanBePlaced()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void centreOnScreen(QWidget& window)
{
    if (!windowsCanBePlaced())
        return;
    placeNowAndWhenFramed(window, nullptr, [&window](const QMargins& frame) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        return centredIn(primary ? primary->geometry() : QRect(), window.size().grownBy(frame));
    });
}

void centreOnWindow(QWidget& window, const QWidget& anchor)
{
    if (!windowsCanBePlaced())
        return;
    QPointer<const QWidget> target(anchor.window());
    placeNowAndWhenFramed(window, target, [&window, target](const QMargins& frame) {
        if (!target)
            return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
        return centredIn(frameGeometryOf(*target), window.size().grownBy(frame));
    });
}

QRect besidePlacement(QSize frame, QRect anchorFrame, QRect screenArea, QRect keepInSight)
{
    const auto clampInto = [&](int x, int y) {
        x = std::clamp(x, screenArea.left(), std::max(screenArea.left(), screenArea.right() + 1 - frame.width()));
        y = std::clamp(y, screenArea.top(), std::max(screenArea.top(), screenArea.bottom() + 1 - frame.height()));
        return QRect(QPoint(x, y), frame);
    };
    const QRect right = clampInto(anchorFrame.right() + 1, anchorFrame.top());
    const QRect left = clampInto(anchorFrame.left() - frame.width(), anchorFrame.top());
    for (const QRect& beside : {right, left})
        if (!beside.intersects(anchorFrame))
            return beside;
    // No room on either side: of the places along the screen's edges and beside the window, the
    // one that hides least of what is to stay in sight, the right side first on a tie.
    QRect best = right;
    std::int64_t least = overlapArea(right, keepInSight);
    const int xs[] = {anchorFrame.right() + 1, anchorFrame.left() - frame.width(), screenArea.left(),
                      screenArea.right() + 1 - frame.width()};
    const int ys[] = {anchorFrame.top(), screenArea.top(), screenArea.bottom() + 1 - frame.height()};
    for (const int x : xs)
        for (const int y : ys) {
            const QRect candidate = clampInto(x, y);
            const std::int64_t covered = overlapArea(candidate, keepInSight);
            if (covered < least) {
                least = covered;
                best = candidate;
            }
        }
    return best;
}

void placeBeside(QWidget& window, const QWidget& anchor, const std::function<QRect()>& keepInSight)
{
    if (!windowsCanBePlaced())
        return;
    QPointer<const QWidget> target(anchor.window());
    placeNowAndWhenFramed(window, target, [&window, target, keepInSight](const QMargins& frame) {
        const QScreen* screen = target ? target->screen() : nullptr;
        if (!screen)
            return window.geometry().topLeft() - QPoint(frame.left(), frame.top());
        return besidePlacement(window.size().grownBy(frame), frameGeometryOf(*target), screen->availableGeometry(),
                               keepInSight ? keepInSight() : QRect())
            .topLeft();
    });
}
