// The program's own help viewer: a window showing the contents page of the installed help file.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QTextBrowser;
class QWidget;

// The help page in the program's language: "kgwr13.hlp", German, or "kgwr13_en.hlp", English.
QString helpFileName();

// Help commands, with the values the classic help interface gives them.
#ifndef HELP_QUIT
inline constexpr int HELP_QUIT = 2;
#endif
#ifndef HELP_CONTENTS
inline constexpr int HELP_CONTENTS = 3;
#endif

class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // A bare file name such as "kgwr13.hlp"; it is looked up in the search folders.
    void setHelpFile(const QString& name);
    QString helpFile() const { return fileName; }

    // HELP_CONTENTS opens (or raises) the help window; HELP_QUIT closes and destroys it.
    // Any other command is ignored; `data` is not used by either.
    void helpCommand(int command, int data);

    // Where the help file is looked for, in order: beside the executable, then in
    // ../share/kugelwirr relative to it, where an installation puts it.
    void setSearchFolders(const QStringList& folders);
    QStringList searchFolders() const { return folders; }
    static QStringList defaultSearchFolders();

    // The help window opens beside `owner`'s window where the screen has room, else where it
    // hides least of `keepInSight` (screen coordinates). Without an owner the window manager
    // places it.
    void placeBeside(const QWidget* owner, std::function<QRect()> keepInSight);

    // The help window while it is open, else nullptr.
    QTextBrowser* window() const;

    // True for a plain file name without any folder part.
    static bool isBareFileName(const QString& name);

private:
    void showContents();
    QString locate() const;

    QString fileName;
    QStringList folders;
    QPointer<QTextBrowser> helpWindow;
    QPointer<const QWidget> owner;
    std::function<QRect()> keepInSight;
};
