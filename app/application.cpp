// The application object and the default error report.
#include "app/application.h"

#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/dialogs.h"

KugelwirrApplication::KugelwirrApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    installGermanTexts(*this);
    installFontSubstitutes();
    // The warning sign stands for the program in the caption and the task bar.
    setWindowIcon(programIcon());
    // Wayland compositors match the window to its menu entry by this name.
    setDesktopFileName(QStringLiteral("invalid.kugelwirr.kugelwirr"));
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
    Dialogs::current().error(QApplication::activeWindow(), QString::fromUtf8(error.what()));
}
