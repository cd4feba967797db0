// The screen-size check run before the main window is shown.
#include "app/screencheck.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dialogs/dialogs.h"
#include "shell/appshell.h"

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(0, 0);
    // A scale of 0, below 0 or beyond reason (QT_SCALE_FACTOR) leaves no pixel to draw a window
    // with, not even the error box.
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = screen->size();
    if (!std::isfinite(ratio) || ratio <= 0 || size.width() <= 0 || size.height() <= 0)
        return QSize();
    return size;
}

// std::exit would run the destructors of Qt's global objects while the application object, its
// platform connection and their helper threads are still alive, an order Qt does not support and
// which can crash or hang on the way out. Nothing of the game needs saving yet (the highscore file
// is made after this check), so the only thing worth doing before leaving is flushing what was
// written to the standard streams.
void endProcess(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

void checkscreen(Dialogs& dialogs, QSize screenSize, const std::function<void(int)>& exitProcess)
{
    if (screenLargeEnough({screenSize.width(), screenSize.height(), screenSize.isValid()}))
        return;
    const QString message = QCoreApplication::translate("ScreenCheck", smallScreenText);
    if (screenSize.isValid()) {
        dialogs.error(nullptr, message);
    } else {
        // No box could be seen on such a screen, and one nobody sees would keep the process
        // waiting for ever: the message goes where a terminal shows it.
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    if (exitProcess)
        exitProcess(0);
    endProcess(0);
}
