// The rules of Kugelwirr: laying out puzzles, moving balls, scoring, lives, undo and the game commands.
#pragma once

#include "engine/gamestate.h"
#include "engine/gameview.h"
#include "engine/random.h"

PointerShape pointerFor(CellAxis axis);
// The axis a pointer shape stands for; none for every shape that is not a sizing arrow.
std::optional<CellAxis> axisOf(PointerShape shape);

class Game {
public:
    Game(GameView& view, RandomSource& random);

    const GameState& state() const { return s_; }
    // For tests and tools that set up a known position.
    GameState& state() { return s_; }

    // True while a solved puzzle is being counted up; game commands then change nothing.
    bool busy() const { return busy_; }

    // "&Neu": a new game with budgets 8, lives 9 and score 0.
    void newGame();
    // "&Neues Rätsel": a life for a fresh puzzle.
    void newPuzzleCommand();
    // "Zug &zurücknehmen": takes back the last move for 5 points.
    void undo();
    // Pointer movement over the board, in board pixels.
    void hover(int x, int y);
    // A mouse button released over the board.
    void release(MouseButton button);

    // Lays out five balls and five targets at random in columns and rows 0..3.
    void newpuzzle();

private:
    void savemove(int ball, int fromColumn, int fromRow, int toColumn, int toRow);
    void afterMove(int ball);
    bool completionTest();
    void budgetTest(int ball);
    void freshBudgets();
    void showScore();
    void endOfGame();
    Hollow drawFreeHollow(const std::int32_t (&grid)[BoardSize][BoardSize]);

    GameView& view_;
    RandomSource& random_;
    GameState s_;
    bool busy_ = false;
};

// Ball n's budget display and the German texts of the game's message boxes.
std::string lostRoundText(int lives);
std::string lostGameText(int score);
