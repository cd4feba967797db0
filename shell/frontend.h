// What the application shell asks of a front end: its boxes, its window's menu and close, the
// help viewer, the sound output and the screen. Each front end implements these over its
// platform, a test hands in a recording fake. Every call is synchronous: a box returns when it has
// been answered (the browser lets it wait through Asyncify, Windows through a modal loop).
#pragma once

#include <optional>
#include <string>

#include "shell/menutable.h"

// The captions of the message and input boxes and of their buttons, German with their "&"
// accelerators, looked up under boxTextScope.
inline constexpr char boxTextScope[] = "Dialogs";
namespace boxtext {
inline constexpr char confirmCaption[] = QT_TRANSLATE_NOOP("Dialogs", "Bestätigung");
inline constexpr char informCaption[] = QT_TRANSLATE_NOOP("Dialogs", "Information");
inline constexpr char errorCaption[] = QT_TRANSLATE_NOOP("Dialogs", "Fehler");
inline constexpr char yes[] = QT_TRANSLATE_NOOP("Dialogs", "&Ja");
inline constexpr char no[] = QT_TRANSLATE_NOOP("Dialogs", "&Nein");
inline constexpr char ok[] = QT_TRANSLATE_NOOP("Dialogs", "OK");
inline constexpr char cancel[] = QT_TRANSLATE_NOOP("Dialogs", "Abbrechen");
} // namespace boxtext

// The platform's modal boxes; texts are UTF-8 and shown as plain text.
class ShellBoxes {
public:
    virtual ~ShellBoxes() = default;
    // "Bestätigung" with "&Ja" (the default) and "&Nein" (also Escape); true for "&Ja".
    virtual bool confirmBox(const std::string& text) = 0;
    // "Information" with "OK".
    virtual void informBox(const std::string& text) = 0;
    // "Fehler" with "OK".
    virtual void errorBox(const std::string& text) = 0;
    // The input box with "OK" (the default) and "Abbrechen"; cancelling or closing it gives "".
    virtual std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) = 0;
    // The program-info box TForm2, until its "OK" closes it.
    virtual void programInfoBox() = 0;
    // The highscore dialog TForm5 with the table as stored now.
    virtual void highscoreBox() = 0;
};

// The help viewer.
class ShellHelp {
public:
    virtual ~ShellHelp() = default;
    // A bare file name ("kgwr13.hlp"); the viewer finds the page in the program's language.
    virtual void setHelpFile(const std::string& name) = 0;
    // The contents page; the answer is not examined.
    virtual void showContents() = 0;
    // The program needs the viewer no more.
    virtual void quit() = 0;
};

// The sound output: starts a sound at once, cutting off the one still playing.
class ShellSound {
public:
    virtual ~ShellSound() = default;
    // `name` as the game passes it ("move", "Victory"), matched to a sound without regard to case.
    virtual void play(const std::string& name) = 0;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
    // False where no box could be seen on the screen (no usable pixels at all).
    bool usable = true;
};

// The main window.
class ShellWindow {
public:
    virtual ~ShellWindow() = default;
    virtual void setItemEnabled(MenuCommand command, bool enabled) = 0;
    virtual void setItemChecked(MenuCommand command, bool checked) = 0;
    // Asks the window to close as its close button does; the window's close handler then calls
    // AppShell::closeRequested and closes on true.
    virtual void requestClose() = 0;
    // The items of the table that only this edition offers and runs itself.
    virtual void runOwnCommand(MenuCommand command) = 0;
    // The primary screen's size, for the start-up check; none where the edition fits any screen.
    virtual std::optional<ScreenSize> screenSize() = 0;
    // The screen is too small: shows `message` as an error box (or where it can be read, where
    // no box could be seen) and ends the process with status 0.
    virtual void endForSmallScreen(const std::string& message) = 0;
};
