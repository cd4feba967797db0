// The main window of the Windows edition: draws the controls of the shared control table, turns
// the window's mouse, keys and menu into the game's commands and shows what the game reports.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "windows/dialog.h"
#include "windows/pictures.h"

struct ControlEntry;

class TForm1 : public GameView {
public:
    TForm1(HINSTANCE instance, RandomSource& random);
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
    void setUndoEnabled(bool enabled) override;
    void setPointer(PointerShape shape) override;
    void playwave(const std::string& name) override;
    bool confirm(const std::string& text) override;
    void inform(const std::string& text) override;
    void pause(int ms) override;
    void enterhighscore(int points) override;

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
    void FormCreate();
    bool checkscreen();
    void FormActivate();
    void Beenden1Click();
    void command(int id);
    void runGameCommand(void (Game::*step)());
    void Label5MouseUp(MouseButton button);
    void ber1Click();
    void Highscoreanzeigen1Click();
    void Hilfe2Click();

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
    void mouseMoved(int x, int y);
    void updateCursor();
    bool keyPressed(WPARAM key);
    void moveFrame(int dColumn, int dRow);
    void hideFrame();

    HINSTANCE instance_;
    RandomSource& random_;
    Game game_;
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    int dpi_ = 96;
    std::vector<LiveControl> controls_;
    PictureCache pictures_;
    Surface surface_;
    std::map<int, Font> fonts_;
    bool FirstActivation = false;
    bool soundOn_ = true;
    bool undoEnabled_ = false;
    bool closePending_ = false;
    bool quitting_ = false;
    PointerShape pointer_ = PointerShape::Default;
    bool leftHeld_ = false;
    int pressedControl_ = -1;
    POINT lastMouse_{-1, -1};
    // Keyboard play: the frame the arrows move over the hollows.
    bool frameShown_ = false;
    Hollow frame_{2, 2};
    int boardLeft_ = 0;
    int boardTop_ = 0;
};
