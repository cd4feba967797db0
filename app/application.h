// The application object: German Qt texts, font names mapped onto free fonts, and the one
// place where an error that ended a command is shown to the player.
#pragma once

#include <QApplication>

#include <exception>

class KugelwirrApplication : public QApplication {
public:
    KugelwirrApplication(int& argc, char** argv);

    // Runs every event; an exception that ends a command stops here and is reported.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own German texts ("Strg+Z", "&Ja", "Abbrechen") whatever the environment's language.
void installGermanTexts(QCoreApplication& app);
// Maps "MS Sans Serif" and "Arial" onto free fonts of the same widths.
void installFontSubstitutes();
// The default error report: an error box with the error's text, over `parent` (by default the
// active window).
void reportError(const std::exception& error);
void reportError(const std::exception& error, QWidget* parent);
