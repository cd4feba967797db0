// The main window of the Windows edition: draws the controls of the shared control table, turns
// the window's mouse, keys and menu into the game's commands and shows what the game reports.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "shell/appshell.h"
#include "shell/keyboardframe.h"
#include "windows/dialog.h"
#include "windows/pictures.h"

struct ControlEntry;

// The window is the game's view and the shell's window, boxes, help and sound output; the shell
// runs the menu's commands, the start and the close.
class TForm1 : public ShellGameView, public ShellWindow, public ShellBoxes, public ShellHelp, public ShellSound {
public:
    TForm1(HINSTANCE instance, RandomSource& random, HighscoreStorage& storage);
    ~TForm1() override;

    // Creates the window, runs the start-up steps and the message loop; the process's exit status.
    int run(int show);

    void setball(int ball, int column, int row) override;
    void setpuzzle(int ball, int column, int row) override;
    void showStatus(StatusPicture picture) override;
    void showBudget(int ball, int value) override;
    void showLives(int value) override;
    void showScore(int value) override;
    void showMinus(bool visible) override;
    void repaintScoreAndBudget(int ball) override;
    void repaintWindow() override;
    void setPointer(PointerShape shape) override;
    void pause(int ms) override;

    // ShellWindow
    void setItemEnabled(MenuCommand command, bool enabled) override;
    void setItemChecked(MenuCommand command, bool checked) override;
    void requestClose() override;
    void runOwnCommand(MenuCommand command) override;
    std::optional<ScreenSize> screenSize() override;
    void endForSmallScreen(const std::string& message) override;
    // ShellBoxes
    bool confirmBox(const std::string& text) override;
    void informBox(const std::string& text) override;
    void errorBox(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt, int maxLength) override;
    void programInfoBox() override;
    void highscoreBox() override;
    // ShellHelp
    void setHelpFile(const std::string& name) override;
    void showContents() override;
    void quit() override;
    // ShellSound
    void play(const std::string& name) override;

protected:
    AppShell& shell() override { return shell_; }

private:
    // A control of the table as it stands now: its place (relative to its parent), whether it
    // shows and which picture it shows.
    struct LiveControl {
        const ControlEntry* entry = nullptr;
        int parent = -1; // index of the panel it lies in, -1 for the window
        int x = 0;
        int y = 0;
        bool visible = true;
        std::string picture;
        int value = 0; // a display's number
    };

    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void dispatch(MSG& message);

    void buildMenu();
    void FormClose();
    void Label5MouseUp(MouseButton button);

    // Layout at the window's dots per inch.
    void applyDpi(int dpi, const RECT* suggested);
    SIZE outerSize() const;
    RECT deviceRect(const LiveControl& control) const;
    RECT logicalRect(const LiveControl& control) const;
    int controlIndex(const char* name) const;
    LiveControl& control(const char* name);
    void invalidate(const LiveControl& control);

    // Painting.
    void paint(HDC target, const RECT& area);
    void drawControl(const LiveControl& control);
    void drawBevel(RECT r, bool raisedOuter);
    void drawDisplay(const LiveControl& control);
    void drawKeyboardFrame();
    HFONT labelFont(int pixelSize, bool bold, bool italic);

    // Input.
    int controlAt(int logicalX, int logicalY) const;
    // How the pointer's events over control `control` (an index, or -1 for the bare window) are routed.
    MouseRoute routeOf(int control) const;
    void mouseMoved(int x, int y);
    void updateCursor();
    bool keyPressed(WPARAM key, LPARAM flags);

    HINSTANCE instance_;
    RandomSource& random_;
    HighscoreStorage& storage_;
    Game game_;
    AppShell shell_;
    KeyboardFrame frame_;
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    int dpi_ = 96;
    std::vector<LiveControl> controls_;
    PictureCache pictures_;
    Surface surface_;
    RECT paintArea_{};
    std::map<int, Font> fonts_;
    bool quitting_ = false;
    bool screenTooSmall_ = false;
    std::string helpFile_;
    PointerShape pointer_ = PointerShape::Default;
    bool leftHeld_ = false;
    int pressedControl_ = -1;
    POINT lastMouse_{-1, -1};
    int boardLeft_ = 0;
    int boardTop_ = 0;
};
