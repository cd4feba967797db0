// The application shell written once for every front end: which command a menu item or its
// shortcut runs and when it is refused or held, the sound switch, the start-up steps and the
// confirmed close, and the highscore entry. A front end hands in its ports, forwards its window's
// events here and keeps only drawing, input and its platform's boxes, storage and sound.
#pragma once

#include <functional>
#include <string>

#include "common/controltable.h"
#include "engine/game.h"
#include "shell/frontend.h"
#include "shell/highscoreentry.h"
#include "shell/menutable.h"

// The front end's side of the shell, all handed in and not owned.
struct ShellPorts {
    ShellWindow& window;
    ShellBoxes& boxes;
    ShellHelp& help;
    ShellSound& sound;
    HighscoreStorage& storage;
};

struct ShellOptions {
    Edition edition = Edition::Desktop;
    // What a failure of the stored table during the entry ends.
    StorageFailure storageFailure = StorageFailure::EndsCommand;
    // The catalogue; without one the texts stay German.
    ShellTranslator translate;
};

inline constexpr int minimumScreenWidth = 800;
inline constexpr int minimumScreenHeight = 600;
// What a smaller screen ends the start with, under the scope "ScreenCheck".
inline constexpr char smallScreenText[] =
    QT_TRANSLATE_NOOP("ScreenCheck", "Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von mindestens 800 x "
                                     "600 Pixel. Bitte ändern Sie zuvor die entsprechenden Einstellungen in der "
                                     "Systemsteuerung.");
// The start's screen check: a usable screen of at least 800 x 600 pixels.
bool screenLargeEnough(const ScreenSize& screen);
inline constexpr char helpFile[] = "kgwr13.hlp";

class AppShell {
public:
    // Shows the storage's notices from now on (see HighscoreStorage::notice).
    AppShell(Game& game, RandomSource& random, ShellPorts ports, ShellOptions options = {});
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    // The start, in this order: the screen check, the stored table made unless one is kept (an
    // error is shown and the start goes on), the first activation armed, the help file named, the
    // random generator seeded.
    void formCreate();
    // Each activation of the main window: the first opens the program-info box.
    void formActivate();

    // A menu item chosen. Refused while a box of the shell is open, and for a disabled item; the
    // game's commands change nothing during the count-up (the game refuses them).
    void menuCommand(MenuCommand command);
    // True where menuCommand would do nothing at all; a front end whose menu is its own leaves
    // the menu open then, as a disabled item does.
    bool refuses(MenuCommand command) const { return boxOpen() || !itemEnabled(command); }
    // A shortcut pressed: its item's command, and nothing while that item is disabled.
    void shortcut(MenuKey key);
    // The pointer moved over a control whose route is `route`, at (boardX, boardY) in board pixels
    // where that is the board: the board hovers the hollow there, the rest of the window wipes the
    // hint, a control that swallows the movement changes nothing.
    void pointerMoved(MouseRoute route, int boardX, int boardY);
    // A mouse button released over the board (or the keyboard's stand-in for it); a close asked
    // for meanwhile follows once the count-up is over.
    void release(MouseButton button);

    // Every close request, whatever its source. During the count-up, or while the stored table is
    // awaited, the close is held and asked again when that is over (false now). Otherwise asks
    // "Programm beenden?"; on "&Ja" the help viewer is told to quit and the answer is true.
    bool closeRequested();
    bool closePending() const { return closePending_; }
    // A held close, asked now if nothing holds it any more.
    void closeIfPending();

    // A wait for the stored table (another program's lock on it) under way; the window handles
    // its events meanwhile. The highscore dialog is refused and a close is held until it ends.
    void beginTableWait() { ++tableWaits_; }
    void endTableWait();
    bool tableWaiting() const { return tableWaits_ > 0; }

    // Nothing on the board or in the menu answers while this is true.
    bool boxOpen() const { return boxDepth_ > 0; }
    bool busy() const { return game_.busy(); }
    // The board's keys (the keyboard frame's) count: not during the count-up, nor while a box
    // of the shell is open.
    bool boardKeysAllowed() const { return !busy() && !boxOpen(); }

    bool itemEnabled(MenuCommand command) const;
    bool itemChecked(MenuCommand command) const;
    bool soundOn() const { return soundOn_; }

    // The parts of the game's view that belong to the shell: the front end's GameView forwards them.
    void setUndoEnabled(bool enabled);
    void playwave(const std::string& name);
    bool confirm(const std::string& text);
    void inform(const std::string& text);
    void enterhighscore(int points);

    // Runs a command; an error that ends it is shown in an error box, never thrown further.
    void runCommand(const std::function<void()>& command);

    // A German text of the shell in the front end's language.
    std::string text(const char* scope, const char* german) const;

private:
    // The front end's boxes, each counted as open while it is shown, on every way out.
    class CountedBoxes : public ShellBoxes {
    public:
        CountedBoxes(ShellBoxes& boxes, int& depth) : boxes_(boxes), depth_(depth) {}
        bool confirmBox(const std::string& text) override;
        void informBox(const std::string& text) override;
        void errorBox(const std::string& text) override;
        std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override;
        void programInfoBox() override;
        void highscoreBox() override;

    private:
        struct Open;
        ShellBoxes& boxes_;
        int& depth_;
    };

    void showNotice(const std::string& text);

    Game& game_;
    RandomSource& random_;
    ShellPorts ports_;
    ShellOptions options_;
    bool FirstActivation = false;
    bool soundOn_ = true;
    bool undoEnabled_ = false;
    bool closePending_ = false;
    int tableWaits_ = 0;
    int boxDepth_ = 0;
    // Every box the shell shows goes through here.
    CountedBoxes boxes_{ports_.boxes, boxDepth_};
};

// The parts of the game's view that are the shell's, forwarded once for every front end: the undo
// item, the sounds, the rules' boxes and the highscore entry. A front end's view derives from this
// and draws the rest.
class ShellGameView : public GameView {
public:
    void setUndoEnabled(bool enabled) override { shell().setUndoEnabled(enabled); }
    void playwave(const std::string& name) override { shell().playwave(name); }
    bool confirm(const std::string& text) override { return shell().confirm(text); }
    void inform(const std::string& text) override { shell().inform(text); }
    void enterhighscore(int points) override { shell().enterhighscore(points); }

protected:
    // The shell the view belongs to; asked only once the game runs.
    virtual AppShell& shell() = 0;
};
