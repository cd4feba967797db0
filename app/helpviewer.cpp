// The help window and where it finds the help file.
#include "app/helpviewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include "dialogs/windowsize.h"

namespace {

// A help page is a few kilobytes; anything far larger is not ours and is not loaded.
constexpr qint64 MaximumHelpSize = 1024 * 1024;

QString messagePage(const QString& text)
{
    // The text goes into the page as HTML, so callers escape names and paths but may pass their
    // own tags such as <br>.
    return QStringLiteral("<html><body><h2>Kugelwirr – Hilfe</h2><p>%1</p></body></html>").arg(text);
}

} // namespace

HelpViewer::HelpViewer() : folders(defaultSearchFolders())
{
}

HelpViewer::~HelpViewer()
{
    // The window deletes itself when closed; the QPointer is then null, and deleting null does
    // nothing.
    delete helpWindow.data();
}

QTextBrowser* HelpViewer::window() const
{
    return helpWindow.data();
}

void HelpViewer::setHelpFile(const QString& name)
{
    fileName = name;
}

void HelpViewer::setSearchFolders(const QStringList& newFolders)
{
    folders = newFolders;
}

QStringList HelpViewer::defaultSearchFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return {programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../share/kugelwirr"))};
}

bool HelpViewer::isBareFileName(const QString& name)
{
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    // Either slash, and a drive letter, would lead out of the search folders.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

void HelpViewer::helpCommand(int command, int /*data*/)
{
    if (command == HELP_CONTENTS) {
        showContents();
    } else if (command == HELP_QUIT) {
        // Deleting clears the QPointer, so the next HELP_CONTENTS builds a new window.
        delete helpWindow.data();
    }
}

QString HelpViewer::locate() const
{
    for (const QString& folder : folders) {
        // The first folder that holds the file wins; a directory of that name is passed over.
        const QFileInfo candidate(QDir(folder), fileName);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QString();
}

void HelpViewer::showContents()
{
    // Null before the first opening and after each close. A window still open is reused with its
    // size and place, and only its page is loaded again.
    if (!helpWindow) {
        helpWindow = new QTextBrowser;
        helpWindow->setObjectName(QStringLiteral("HelpWindow"));
        helpWindow->setWindowTitle(QStringLiteral("Kugelwirr – Hilfe"));
        helpWindow->setAttribute(Qt::WA_DeleteOnClose);
        // An open help window must not keep the program alive once the main window is gone.
        helpWindow->setAttribute(Qt::WA_QuitOnClose, false);
        helpWindow->setOpenExternalLinks(false);
        helpWindow->resize(560, 600);
        keepWindowSize(*helpWindow);
    }

    QString page;
    // Each failure below becomes a page of its own, so the user sees a window with the reason
    // instead of nothing.
    if (fileName.isEmpty()) {
        page = messagePage(QStringLiteral("Es ist keine Hilfedatei angegeben."));
    } else if (!isBareFileName(fileName)) {
        page = messagePage(QStringLiteral("„%1“ ist kein gültiger Name einer Hilfedatei.").arg(fileName.toHtmlEscaped()));
    } else {
        const QString path = locate();
        QFile file(path);
        if (path.isEmpty()) {
            QStringList searched;
            for (const QString& folder : folders)
                searched << QDir::toNativeSeparators(folder).toHtmlEscaped();
            // Both values go in with one arg call; with two chained calls, a "%2" inside the file
            // name would be taken for the second placeholder.
            page = messagePage(QStringLiteral("Die Hilfedatei „%1“ wurde nicht gefunden. Gesucht wurde in:<br>%2")
                                   .arg(fileName.toHtmlEscaped(), searched.join(QStringLiteral("<br>"))));
        } else if (file.size() > MaximumHelpSize || !file.open(QIODevice::ReadOnly)) {
            page = messagePage(QStringLiteral("Die Hilfedatei „%1“ konnte nicht gelesen werden.").arg(fileName.toHtmlEscaped()));
        } else {
            page = QString::fromUtf8(file.readAll());
            // Set before setHtml, so that relative links and pictures in the page are resolved
            // against the help file's folder.
            helpWindow->setSearchPaths({QFileInfo(path).absolutePath()});
        }
    }
    helpWindow->setHtml(page);

    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}
