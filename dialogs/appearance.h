// How the program's windows look and where they sit: Qt's German texts, the free fonts that
// stand in for the classic ones, the program's font helper, the frames of the dialogs and boxes,
// and where windows are placed.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>

class QCoreApplication;
class QWidget;

// Installs the German texts of Qt itself ("Strg+Z", "&Ja", "Abbrechen") whatever the environment says.
void installGermanTexts(QCoreApplication& app);
// Maps "MS Sans Serif" and "Arial" onto free fonts of the same widths.
void installFontSubstitutes();

// A font of `family` with a character height of `pixelSize` pixels, as the layouts give them.
QFont pixelFont(const QString& family, int pixelSize, bool bold = false, bool italic = false);

// The frame of a dialog or box; the main window keeps the one the platform gives it.
enum class WindowFrame {
    // A caption with no button and no system menu, not resizable: the program-info box and the
    // highscore dialog.
    CaptionOnly,
    // A caption with a close button only: the message and input boxes.
    CaptionAndClose,
};
// Sets the window flags of `frame` and, on X, the window manager hints to match, which Qt alone
// cannot give for a caption without any button. Call before the window is first shown.
void setWindowFrame(QWidget& window, WindowFrame frame);

// False where the window system places the windows itself and tells no program where they are
// (Wayland): nothing is moved there.
bool windowsCanBePlaced();

// Moves a top-level window so that its frame, caption included, is centred on the primary
// screen. Before the first showing the frame is not known yet and the client area stands for it;
// the window is centred again when it shows, when its size changes before it is framed, and once
// more when the window manager reports the frame. Where windows cannot be placed, nothing moves.
void centreOnScreen(QWidget& window);

// The same, centred on the frame of `anchor`'s window (a box on the main window).
void centreOnWindow(QWidget& window, const QWidget& anchor);

// Puts a window beside `anchor`'s window, right or left of its frame, where the screen has room
// for the whole frame; else where its frame covers least of `keepInSight` (screen coordinates,
// asked afresh each time). Re-placed once the frame is known, like the centring.
void placeBeside(QWidget& window, const QWidget& anchor, const std::function<QRect()>& keepInSight);
// Where placeBeside puts a frame of `frame` size: the pure choice, for tests.
QRect besidePlacement(QSize frame, QRect anchorFrame, QRect screenArea, QRect keepInSight);
