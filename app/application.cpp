// The application object and the default error report.
#include "app/application.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/dialogs.h"

#include <csignal>

KugelwirrApplication::KugelwirrApplication(int& argc, char** argv) : QApplication(argc, argv)
{
#ifdef SIGXFSZ
    // A file-size limit must make a write fail with an error the game reports, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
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
        reportError(error);
    } catch (...) {
        reportError(std::runtime_error("Unbekannter Fehler"));
    }
    return true;
}

void installGermanTexts(QCoreApplication& app)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto* translator = new QTranslator(&app);
    if (translator->load(german, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void installFontSubstitutes()
{
    // Liberation Sans has the widths of Arial, and of the classic small dialog font closely enough
    // that every label's text fits its fixed box.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

void reportError(const std::exception& error)
{
    reportError(error, QApplication::activeWindow());
}

void reportError(const std::exception& error, QWidget* parent)
{
    Dialogs::current().error(parent, QString::fromUtf8(error.what()));
}
