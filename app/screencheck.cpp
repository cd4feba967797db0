// The screen-size check run before the main window exists.
#include "app/screencheck.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "app/dialogs.h"

namespace {

constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 600;

QSize primaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}

// Ends the process on the spot. std::exit would run the destructors of Qt's global objects
// while the application object, its platform connection and their helper threads are still
// alive, an order Qt does not support and which can crash or hang on the way out. Nothing of
// the game needs saving yet (the highscore file is made after this check), so the only thing
// worth doing before leaving is flushing what was written to the standard streams.
[[noreturn]] void endProcess(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

std::function<QSize()>& sizeSource()
{
    static std::function<QSize()> source = primaryScreenSize;
    return source;
}

std::function<void(int)>& exitSeam()
{
    static std::function<void(int)> seam = endProcess;
    return seam;
}

} // namespace

void setScreenSizeSource(std::function<QSize()> source)
{
    sizeSource() = source ? std::move(source) : std::function<QSize()>(primaryScreenSize);
}

void setScreenCheckExit(std::function<void(int)> exitProcess)
{
    exitSeam() = exitProcess ? std::move(exitProcess) : std::function<void(int)>(endProcess);
}

void checkscreen()
{
    const QSize size = sizeSource()();
    if (size.width() >= MinimumWidth && size.height() >= MinimumHeight)
        return;
    Dialogs::current().error(nullptr,
                             QStringLiteral("Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von "
                                            "mindestens 800 x 600 Pixel. Bitte ändern Sie zuvor die entsprechenden "
                                            "Einstellungen in der Systemsteuerung."));
    exitSeam()(0);
    endProcess(0);
}
