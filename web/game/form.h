// The main window on the page: builds the controls and the menu, turns the page's events into
// the game's commands and shows what the game reports.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "shell/appshell.h"
#include "web/game/bevel.h"
#include "web/game/boardaccess.h"
#include "web/game/events.h"
#include "web/game/highscore.h"
#include "web/game/page.h"

class TForm1 : public ShellGameView {
public:
    explicit TForm1(RandomSource& random);
    ~TForm1() override;

    // Builds the page, then handles its events until the player ends the program.
    void run();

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

protected:
    AppShell& shell() override { return *shell_; }

private:
    void buildControls();
    void buildMenu();
    void showPageTexts();
    void FormCreate();
    void dispatch(const PageEvent& event);
    void command(const std::string& item);
    void Label5MouseUp(MouseButton button);
    void touch(const PageEvent& event);
    void showTouchAxis(std::optional<CellAxis> axis);
    // The close, asked as the shell asks it.
    void Beenden1Click();
    void end();
    void redrawAtPixelRatio();
    void tellGameRunning();

    // The page's side of the shell: its menu items, boxes, help page and sound.
    class Ports;

    RandomSource& random_;
    Game game_;
    std::unique_ptr<Ports> ports_;
    BrowserHighscoreStorage storage_;
    std::unique_ptr<AppShell> shell_;
    std::map<std::string, val> controls_;
    std::map<std::string, DigitDisplay> displays_;
    struct Frame {
        val canvas;
        int width;
        int height;
    };
    std::vector<Frame> frames_;
    val form_ = val::undefined();
    bool ended_ = false;
    int boardLeft_ = 0;
    int boardTop_ = 0;
    // Touch play: from a touch on the board until the mouse moves again, the axis shows only
    // under a resting finger, drawn on touchAxis_, and never as the page's pointer.
    bool touchPlay_ = false;
    bool touching_ = false;
    int touchX_ = 0;
    int touchY_ = 0;
    val touchAxis_ = val::undefined();
    // Keyboard play and the screen reader's view of the board.
    BoardAccess access_;
};
