// The application object.
#include "app/application.h"

#include <QIcon>

#include <csignal>
#include <stdexcept>

#include "dialogs/appearance.h"
#include "dialogs/boxicons.h"
#include "dialogs/errorreport.h"
#include "translations/language.h"

KugelwirrApplication::KugelwirrApplication(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs)
{
    prepareApplication(*this);
}

void prepareProcess()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void prepareApplication(QApplication& app)
{
    installTexts(app);
    installFontSubstitutes();
    installBoxIcons(app);
    // The warning sign stands for the program in the caption and the task bar.
    QApplication::setWindowIcon(programIcon());
    // Wayland compositors match the window to its menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("invalid.kugelwirr.kugelwirr"));
}

bool KugelwirrApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(dialogs_, QApplication::activeWindow(), error);
    } catch (...) {
        reportError(dialogs_, QApplication::activeWindow(), std::runtime_error(QCoreApplication::translate("Application", "Unbekannter Fehler").toStdString()));
    }
    return true;
}

QIcon programIcon()
{
    // Each size is drawn for itself, so the small ones stay crisp where scaling would blur them.
    QIcon icon;
    for (int size : programIconSizes())
        icon.addFile(QStringLiteral(":/icon/kugelwirr-%1.png").arg(size), QSize(size, size));
    return icon;
}

QList<int> programIconSizes()
{
    return {16, 22, 24, 32, 48, 64, 128, 256};
}
