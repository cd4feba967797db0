// The one way the program opens message and input boxes; whoever needs them is handed a
// Dialogs, so a test can hand in its own answers.
#pragma once

#include <QString>

class QDialog;
class QWidget;

// A box, dialog or the program-info box waits for its own window only: the help window beside it
// stays usable. Without a window to belong to (before the main window exists) it waits for the
// whole program.
void waitForParentOnly(QDialog& box, QWidget* parent);

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // "Bestätigung" with "&Ja" (default) and "&Nein" (also Escape); true for "&Ja".
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // "Information" with "OK".
    virtual void information(QWidget* parent, const QString& text) = 0;
    // "Fehler" with "OK".
    virtual void error(QWidget* parent, const QString& text) = 0;
    // An input box with "OK" (default) and "Abbrechen"; cancel or closing gives an empty text.
    // The one text the game asks for is a highscore name: the field takes only the characters
    // the table keeps (highscoreNameKeeps).
    virtual QString input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength) = 0;
};

// The real boxes, built on QMessageBox and QInputDialog.
class QtDialogs : public Dialogs {
public:
    bool confirm(QWidget* parent, const QString& text) override;
    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt, int maxLength) override;
};
