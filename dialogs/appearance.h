// How the program's windows look and where they sit: Qt's German texts, the free fonts that
// stand in for the classic ones, the program's font helper and the one way to centre a window.
#pragma once

#include <QFont>
#include <QString>

class QCoreApplication;
class QWidget;

// Installs the German texts of Qt itself ("Strg+Z", "&Ja", "Abbrechen") whatever the environment says.
void installGermanTexts(QCoreApplication& app);
// Maps "MS Sans Serif" and "Arial" onto free fonts of the same widths.
void installFontSubstitutes();

// A font of `family` with a character height of `pixelSize` pixels, as the layouts give them.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);

// Moves a top-level window so that its frame, caption included, is centred on the primary
// screen. Before the first showing the frame is not known yet and the client area stands for it,
// so a window calls this again once it is shown; a shown window whose frame the window manager
// has not reported yet is centred again, once, when the frame becomes known.
void centreOnScreen(QWidget& window);
