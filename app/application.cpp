// The application object.
#include "app/application.h"

#include <QIcon>

#include <stdexcept>

#include "dialogs/appearance.h"
#include "dialogs/errorreport.h"

KugelwirrApplication::KugelwirrApplication(int& argc, char** argv, Dialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs)
{
    installGermanTexts(*this);
    installFontSubstitutes();
    // The warning sign stands for the program in the caption and the task bar.
    setWindowIcon(QIcon(QStringLiteral(":/icon/MAINICON.ico")));
}

bool KugelwirrApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(dialogs_, QApplication::activeWindow(), error);
    } catch (...) {
        reportError(dialogs_, QApplication::activeWindow(), std::runtime_error("Unbekannter Fehler"));
    }
    return true;
}
