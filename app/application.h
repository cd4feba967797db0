// The application object: German Qt texts, font names mapped onto free fonts, the program's icon,
// and a last stop for an error that no command caught.
#pragma once

#include <QApplication>
#include <QIcon>
#include <QList>

class Dialogs;

class KugelwirrApplication : public QApplication {
public:
    // `dialogs` (not owned) shows an error that reaches the event loop.
    KugelwirrApplication(int& argc, char** argv, Dialogs& dialogs);

    // Runs every event; an exception that ends a command stops here and is reported.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Dialogs& dialogs_;
};

// What the program sets up for its process before anything else: a file-size limit makes a
// write fail with an error the game reports, instead of ending the game.
void prepareProcess();

// What the program sets up on its application object: Qt's German texts, the font substitutes,
// the icon and the name of its menu entry.
void prepareApplication(QApplication& app);

// The program's warning sign at every size a desktop asks for, 16 to 256 pixels.
QIcon programIcon();
QList<int> programIconSizes();
