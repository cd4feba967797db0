// The rules of Kugelwirr: laying out puzzles, moving balls, scoring, lives, undo and the game commands.
#pragma once

#include "engine/gamestate.h"
#include "engine/gameview.h"
#include "engine/layout.h"
#include "engine/random.h"
#include "engine/texts.h"

PointerShape pointerFor(CellAxis axis);
// The axis a pointer shape stands for; none for every shape that is not a sizing arrow.
std::optional<CellAxis> axisOf(PointerShape shape);

class Game {
public:
    Game(GameView& view, RandomSource& random);

    // The language of the texts handed to the view's boxes; without one they are German.
    void setTranslator(Translator translate) { translate_ = std::move(translate); }

    const GameState& state() const { return s_; }
    // For tests and tools that set up a known position.
    GameState& state() { return s_; }

    // True while a solved puzzle is being counted up; game commands then change nothing.
    bool busy() const { return busy_; }

    // Whether the last executed move can be taken back: the undo command's enabled state.
    bool undoEnabled() const { return undoEnabled_; }
    // The pointer shape last given to the view; it carries the hovered hollow's axis to a release.
    PointerShape pointer() const { return pointer_; }

    // "&Neu": a new game with budgets 8, lives 9 and score 0.
    void newGame();
    // "&Neues Rätsel": a life for a fresh puzzle.
    void newPuzzleCommand();
    // "Zug &zurücknehmen": takes back the last move for 5 points.
    void undo();
    // Pointer movement over the board, in board pixels.
    void hover(int x, int y);
    // The hovered hollow chosen by column and row (0..4), as from the keyboard: the same hint and
    // the same axis for a release as pointer movement over that hollow gives.
    void hoverHollow(int column, int row);
    // The window gave the pointer its default shape: the axis of the hollow is gone with it, until
    // the pointer moves over the board again.
    void pointerReset();
    // A mouse button released over the board.
    void release(MouseButton button);

    // Lays out a puzzle drawn by layoutPuzzle and shows it.
    void newpuzzle();

private:
    void savemove(int ball, int fromColumn, int fromRow, int toColumn, int toRow);
    void afterMove(int ball);
    bool completionTest();
    void budgetTest(int ball);
    void freshBudgets();
    void showScore();
    void setPointer(PointerShape shape);
    void setUndoEnabled(bool enabled);

    GameView& view_;
    RandomSource& random_;
    GameState s_;
    bool busy_ = false;
    bool undoEnabled_ = false;
    PointerShape pointer_ = PointerShape::Default;
    Translator translate_;
};

// The texts of the boxes after a lost round and a lost game; German without a translator.
std::string lostRoundText(int lives, const Translator& translate = {});
std::string lostGameText(int score, const Translator& translate = {});
