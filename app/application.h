// The application object: German Qt texts, font names mapped onto free fonts, the program's icon,
// and a last stop for an error that no command caught.
#pragma once

#include <QApplication>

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
