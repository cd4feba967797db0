// The web edition's board without a mouse: the shell's keyboard frame drawn over the board at the
// screen's own resolution, and what a screen reader learns through ARIA (the board one focusable
// control whose framed hollow tells its axis, the counters, the status and the preview named in
// the page's language, and the changes spoken through a live region).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "shell/keyboardframe.h"
#include "shell/readerwords.h"
#include "web/game/page.h"

class BoardAccess {
public:
    // `release` is the form's release handler of the board; `keysAllowed` tells whether the board's
    // keys count now.
    BoardAccess(Game& game, std::function<void(MouseButton)> release, std::function<bool()> keysAllowed);

    // Once the controls stand: makes the board focusable, names the pictures, adds the live region.
    void build(val form, const std::map<std::string, val>& controls, int boardLeft, int boardTop);

    // The browser's names of the board's keys, for the page to pass on.
    static std::vector<std::string> keyNames();
    // A key of the board from the page, by the browser's name for it ("ArrowLeft", "Enter").
    void key(const std::string& name, bool modified, bool autoRepeat);
    // The pointer moved over the board (true) or over the rest of the window (false).
    void pointerMoved(bool overBoard);
    // A finger touched the board: the frame goes as for the mouse.
    void touched();
    // The game's hint; true when the frame draws it, so that the pointer shows none.
    bool setAxis(std::optional<CellAxis> axis);
    // The frame drawn again at the screen's new pixel ratio.
    void redraw() { draw(); }

    // What the game showed, for the screen reader.
    void boardChanged();
    void previewChanged();
    void statusShown(StatusPicture picture);
    void budgetShown(int ball, int value);
    void livesShown(int value);
    void scoreShown(int value);
    void minusShown(bool visible);

private:
    void frameChanged(const FrameChange& change);
    // The axis drawn and told: none while a box is open over the page.
    std::optional<CellAxis> axisShown() const { return boxes_ ? std::nullopt : frame_.axisShown(); }
    void tellAxis();
    void draw();
    void nameHollows();
    void describeCounter(const std::string& id, const std::string& text);
    void say(const std::string& text);
    std::string scoreWords() const;

    Game& game_;
    std::function<void(MouseButton)> release_;
    ReaderWords words_;
    KeyboardFrame frame_;
    bool pointerOnBoard_ = false;
    int boxes_ = 0;
    int score_ = 0;
    bool minus_ = false;
    double lastSaid_ = 0;
    val form_ = val::undefined();
    val board_ = val::undefined();
    val canvas_ = val::undefined();
    val live_ = val::undefined();
    val names_ = val::undefined();
    std::map<std::string, val> controls_;
    int boardLeft_ = 0;
    int boardTop_ = 0;
};
