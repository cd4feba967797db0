// Catches a dialog or box whose frame a real window manager draws otherwise than the game asks
// (buttons, a system menu or resizing where none belong, hints that name no decorations), a box
// not centred on the main window's frame, and a help window opened over the board where the
// screen has room beside it. Runs on a private X server with openbox (see framehints.sh).
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QtMath>

#include <cstdio>
#include <functional>

#include "app/application.h"
#include "app/helpviewer.h"
#include "app/infobox.h"
#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "dialogs/dialogs.h"
#include "highscore/highscoredialog.h"

namespace {

int failures = 0;

void expect(bool ok, const QString& what)
{
    if (!ok) {
        std::fprintf(stderr, "FEHLER: %s\n", qPrintable(what));
        ++failures;
    }
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(5000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// What the window manager and the program have written on a window, as xprop shows it.
struct Hints {
    QList<quint32> motif;      // flags, functions, decorations, ...
    QStringList actions;       // _NET_WM_ALLOWED_ACTIONS without the prefix
    QSize minimum, maximum;    // WM_NORMAL_HINTS
    QString text;
};

Hints hintsOf(WId window)
{
    Hints hints;
    hints.text = run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("_MOTIF_WM_HINTS"),
                                             QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("WM_NORMAL_HINTS"),
                                             QStringLiteral("_NET_FRAME_EXTENTS")});
    const QRegularExpression motif(QStringLiteral("_MOTIF_WM_HINTS\\([^)]*\\) = ([0-9a-fx, ]+)"));
    if (const auto m = motif.match(hints.text); m.hasMatch())
        for (const QString& value : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            hints.motif << value.trimmed().toUInt(nullptr, 0);
    const QRegularExpression actions(QStringLiteral("_NET_WM_ALLOWED_ACTIONS\\(ATOM\\) = ([A-Z_, ]+)"));
    if (const auto m = actions.match(hints.text); m.hasMatch())
        for (const QString& value : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            hints.actions << value.trimmed().remove(QStringLiteral("_NET_WM_ACTION_"));
    const auto size = [&](const char* which) {
        const QRegularExpression pattern(QStringLiteral("program specified %1 size: (\\d+) by (\\d+)").arg(QLatin1String(which)));
        const auto m = pattern.match(hints.text);
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    };
    hints.minimum = size("minimum");
    hints.maximum = size("maximum");
    return hints;
}

// The frame the window manager has put around a window, from the X server itself.
QRect frameOf(WId window)
{
    const QString tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window), QStringLiteral("-children")});
    const auto parent = QRegularExpression(QStringLiteral("Parent window id: (0x[0-9a-f]+)")).match(tree);
    if (!parent.hasMatch())
        return {};
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), parent.captured(1)});
    const auto number = [&](const char* label) {
        const auto m = QRegularExpression(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(label))).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

// Waits until the window manager has framed the window and announced what it allows.
bool managed(QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            const QRect frame = frameOf(window.winId());
            const Hints hints = hintsOf(window.winId());
            return frame.isValid() && frame.size() != window.size() * window.devicePixelRatio() && !hints.actions.isEmpty()
                   && hints.text.contains(QLatin1String("_NET_FRAME_EXTENTS(CARDINAL) = "));
        },
        8000);
}

enum class Expected { CaptionOnly, CaptionAndClose };

// _MOTIF_WM_HINTS: functions (move 4, close 32, resize 2, minimise 8, maximise 16) and
// decorations (border 2, title 8, resize handles 4, menu 16, minimise 32, maximise 64).
void checkFrame(QWidget& window, const QString& name, Expected expected, bool fixedSize)
{
    if (!managed(window)) {
        expect(false, name + QStringLiteral(": kein Rahmen vom Fenstermanager"));
        return;
    }
    // The window manager may still be writing its answer to the hints.
    QTest::qWait(200);
    const Hints hints = hintsOf(window.winId());
    const quint32 functions = expected == Expected::CaptionOnly ? 4u : 4u | 32u;
    expect(hints.motif.size() >= 3 && hints.motif[0] == 3u && hints.motif[1] == functions && hints.motif[2] == (2u | 8u),
           name + QStringLiteral(": _MOTIF_WM_HINTS nennt nicht Rahmen und Titel (und Funktionen %1): ").arg(functions) + hints.text);
    for (const char* forbidden : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        expect(!hints.actions.contains(QLatin1String(forbidden)),
               name + QStringLiteral(": der Fenstermanager erlaubt ") + QLatin1String(forbidden) + QStringLiteral(": ") + hints.text);
    expect(hints.actions.contains(QStringLiteral("MOVE")), name + QStringLiteral(": nicht verschiebbar: ") + hints.text);
    if (fixedSize)
        expect(hints.minimum.isValid() && hints.minimum == hints.maximum
                   && hints.minimum == window.size() * window.devicePixelRatio(),
               name + QStringLiteral(": Größe nicht fest: ") + hints.text);
    std::printf("%s: %s", qPrintable(name), qPrintable(hints.text));
    // For a look at what the window manager drew: FRAMEHINTS_SHOTS names a folder for screenshots.
    if (const QString shots = qEnvironmentVariable("FRAMEHINTS_SHOTS"); !shots.isEmpty())
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                       shots + QLatin1Char('/') + QString(name).remove(QLatin1Char(' ')) + QStringLiteral(".png")});
}

void checkCentredOnMain(QWidget& box, QWidget& main, const QString& name)
{
    QRect boxFrame, mainFrame;
    // Twice the distance of the centres, within a pixel: an odd difference of sizes cannot be
    // split evenly. The window manager may still be moving the box when it first shows.
    const auto offset = [&] {
        boxFrame = frameOf(box.winId());
        mainFrame = frameOf(main.winId());
        return boxFrame.topLeft() * 2 + QPoint(boxFrame.width(), boxFrame.height())
               - mainFrame.topLeft() * 2 - QPoint(mainFrame.width(), mainFrame.height());
    };
    // At a fractional scale the window's own units round to device pixels on both windows.
    const int slack = 2 + 2 * qCeil(main.devicePixelRatio() - 1);
    const auto centred = [&] { return qAbs(offset().x()) <= slack && qAbs(offset().y()) <= slack; };
    static_cast<void>(QTest::qWaitFor(centred, 3000));
    expect(centred(),
           QStringLiteral("%1: Rahmen %2,%3 %4×%5 nicht mittig auf dem Hauptfenster %6,%7 %8×%9")
               .arg(name)
               .arg(boxFrame.x()).arg(boxFrame.y()).arg(boxFrame.width()).arg(boxFrame.height())
               .arg(mainFrame.x()).arg(mainFrame.y()).arg(mainFrame.width()).arg(mainFrame.height()));
    std::printf("%s: Rahmen %d,%d %dx%d, Hauptfenster %d,%d %dx%d\n", qPrintable(name), boxFrame.x(), boxFrame.y(),
                boxFrame.width(), boxFrame.height(), mainFrame.x(), mainFrame.y(), mainFrame.width(), mainFrame.height());
}

// Runs `open`, which shows a modal window, checks that window once it is up, then lets `finish`
// close it.
void whileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& check,
                const std::function<void(QWidget&)>& finish)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        poll.stop();
        check(*modal);
        finish(*modal);
    });
    poll.start();
    QTimer::singleShot(20000, [&] {
        if (QWidget* modal = QApplication::activeModalWidget())
            finish(*modal);
    });
    open();
    expect(seen, QStringLiteral("kein modales Fenster erschienen"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        std::fprintf(stderr, "kein X-Server: übersprungen\n");
        return 77;
    }
    prepareApplication(app);

    QtDialogs dialogs;
    FormServices services;
    services.dialogs = &dialogs;
    // Each dialog is opened below, one at a time.
    services.infoBox = [](QWidget*) {};
    TForm1 main(services);
    main.start();
    expect(managed(main), QStringLiteral("das Hauptfenster bekommt keinen Rahmen"));

    // The program-info box and the highscore dialog: a caption, nothing else.
    {
        TForm2 box(&main);
        whileModal([&] { box.exec(); }, [&](QWidget& w) { checkFrame(w, QStringLiteral("Programminfo"), Expected::CaptionOnly, true); },
                   [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    }
    {
        TForm5 form(dialogs, &main);
        whileModal([&] { form.exec(); }, [&](QWidget& w) { checkFrame(w, QStringLiteral("Highscore"), Expected::CaptionOnly, true); },
                   [](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    }

    // The closing question, asked the way the player asks it, answered "&Nein".
    whileModal([&] { main.close(); },
               [&](QWidget& w) {
                   checkFrame(w, QStringLiteral("Bestätigung"), Expected::CaptionAndClose, false);
                   checkCentredOnMain(w, main, QStringLiteral("Bestätigung"));
               },
               [](QWidget& w) {
                   if (auto* box = qobject_cast<QMessageBox*>(&w))
                       box->button(QMessageBox::No)->click();
               });
    expect(main.isVisible(), QStringLiteral("\"&Nein\" hat das Hauptfenster geschlossen"));

    const auto closeBox = [](QWidget& w) { static_cast<QDialog&>(w).reject(); };
    whileModal([&] { dialogs.information(&main, QStringLiteral("Eine Mitteilung.")); },
               [&](QWidget& w) {
                   checkFrame(w, QStringLiteral("Information"), Expected::CaptionAndClose, false);
                   checkCentredOnMain(w, main, QStringLiteral("Information"));
               },
               closeBox);
    whileModal([&] { dialogs.error(&main, QStringLiteral("Datei nicht gefunden")); },
               [&](QWidget& w) {
                   checkFrame(w, QStringLiteral("Fehler"), Expected::CaptionAndClose, false);
                   checkCentredOnMain(w, main, QStringLiteral("Fehler"));
               },
               closeBox);
    whileModal([&] { dialogs.input(&main, QStringLiteral("Highscoreeintrag"), QStringLiteral("Bitte Name angeben"), 255); },
               [&](QWidget& w) {
                   checkFrame(w, QStringLiteral("Highscoreeintrag"), Expected::CaptionAndClose, false);
                   checkCentredOnMain(w, main, QStringLiteral("Highscoreeintrag"));
               },
               closeBox);

    // The help window beside the main window where the screen has room for it (at 100 %), else
    // off the board (at 200 %, where neither side has room).
    main.Hilfe2Click();
    QTextBrowser* help = main.helpViewer().window();
    expect(help && managed(*help), QStringLiteral("das Hilfefenster bekommt keinen Rahmen"));
    if (help) {
        // The X server counts device pixels.
        const qreal ratio = main.devicePixelRatio();
        const QRect screen(QPoint(0, 0), main.screen()->geometry().size() * ratio);
        const QRect board(main.Image1->mapToGlobal(QPoint(0, 0)) * ratio, main.Image1->size() * ratio);
        QRect helpFrame, mainFrame;
        const auto placed = [&] {
            helpFrame = frameOf(help->winId());
            mainFrame = frameOf(main.winId());
            const bool room = mainFrame.left() - screen.left() >= helpFrame.width()
                              || screen.right() - mainFrame.right() >= helpFrame.width();
            return screen.contains(helpFrame) && !helpFrame.intersects(room ? mainFrame : board);
        };
        static_cast<void>(QTest::qWaitFor(placed, 3000));
        expect(placed(), QStringLiteral("Hilfefenster %1,%2 %3×%4 liegt nicht neben dem Hauptfenster %5,%6 %7×%8 oder über dem Brett")
                             .arg(helpFrame.x()).arg(helpFrame.y()).arg(helpFrame.width()).arg(helpFrame.height())
                             .arg(mainFrame.x()).arg(mainFrame.y()).arg(mainFrame.width()).arg(mainFrame.height()));
        std::printf("Hilfe: Rahmen %d,%d %dx%d, Brett %d,%d %dx%d\n", helpFrame.x(), helpFrame.y(), helpFrame.width(),
                    helpFrame.height(), board.x(), board.y(), board.width(), board.height());
    }
    main.helpViewer().helpCommand(HELP_QUIT, 0);
    return failures == 0 ? 0 : 1;
}
