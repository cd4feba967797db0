// The rules of Kugelwirr.
#include "engine/game.h"

#include "engine/boardpixels.h"

#include <algorithm>

namespace {

// Carries a game from layout to loss, keeping board, lives and score in s_ and telling the view of
// changes. Hovering turns a hollow's axis into a pointer shape; a release reads the axis back from
// that shape, moves the ball and hands over to afterMove, which tests for a solved puzzle and then
// for a spent budget. Either test may lay out the next puzzle. While they run, busy_ turns away
// commands that arrive during a wait.
constexpr int VictoryWaitMs = 2500;
constexpr int PointsWaitMs = 750;

// Clears a flag on every way out, also when a file error ends the command early.
class BusyGuard {
public:
    // Guards must not be nested on one flag: the inner destructor would set it to false while the
    // outer one is still in force.
    explicit BusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyGuard() { flag_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& flag_;
};

} // namespace

PointerShape pointerFor(CellAxis axis)
{
    switch (axis) {
    case CellAxis::Vertical: return PointerShape::SizeNS;
    case CellAxis::Horizontal: return PointerShape::SizeWE;
    case CellAxis::RisingDiagonal: return PointerShape::SizeNESW;
    case CellAxis::FallingDiagonal: return PointerShape::SizeNWSE;
    }
    return PointerShape::Default;
}

// The inverse of pointerFor. Default and HourGlass yield no axis, which is how release comes to
// move nothing after a reset.
std::optional<CellAxis> axisOf(PointerShape shape)
{
    switch (shape) {
    case PointerShape::SizeNS: return CellAxis::Vertical;
    case PointerShape::SizeWE: return CellAxis::Horizontal;
    case PointerShape::SizeNESW: return CellAxis::RisingDiagonal;
    case PointerShape::SizeNWSE: return CellAxis::FallingDiagonal;
    default: return std::nullopt;
    }
}

std::string lostRoundText(int lives, const Translator& translate)
{
    return gameText(translate, lives == 1 ? GameText::LostRoundOneLeft : GameText::LostRound, lives);
}

std::string lostGameText(int score, const Translator& translate)
{
    return gameText(translate, GameText::LostGame, score);
}

Game::Game(GameView& view, RandomSource& random) : view_(view), random_(random) {}

void Game::setPointer(PointerShape shape)
{
    pointer_ = shape;
    view_.setPointer(shape);
}

void Game::setUndoEnabled(bool enabled)
{
    undoEnabled_ = enabled;
    view_.setUndoEnabled(enabled);
}

void Game::pointerReset()
{
    setPointer(PointerShape::Default);
}

void Game::newGame()
{
    if (busy_)
        return;
    setPointer(PointerShape::Default);
    // Only a running game is asked about; declining leaves board, lives and score as they were.
    if (s_.GameActive && !view_.confirm(gameText(translate_, GameText::NewGameQuestion)))
        return;
    if (undoEnabled_)
        setUndoEnabled(false);
    s_.GameActive = true;
    for (int ball = 1; ball <= BallCount; ++ball) {
        s_.MoveBudget[ball] = StartBudget;
        s_.OnTarget[ball] = false;
        view_.showBudget(ball, StartBudget);
    }
    s_.Lives = StartLives;
    view_.showLives(s_.Lives);
    s_.Score = 0;
    view_.showScore(0);
    view_.showMinus(false);
    newpuzzle();
}

void Game::newpuzzle()
{
    setPointer(PointerShape::HourGlass);
    if (undoEnabled_)
        setUndoEnabled(false);
    const Layout layout = layoutPuzzle(random_);
    s_.BallGrid = layout.balls;
    s_.TargetGrid = layout.targets;
    // Cleared first because the last loop below only sets flags, for balls drawn onto their own
    // targets.
    for (bool& flag : s_.OnTarget)
        flag = false;
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row)
            if (s_.BallGrid[column][row] != 0)
                view_.setball(s_.BallGrid[column][row], column, row);
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row)
            if (s_.TargetGrid[column][row] != 0)
                view_.setpuzzle(s_.TargetGrid[column][row], column, row);
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row) {
            const int ball = s_.BallGrid[column][row];
            if (ball != 0 && ball == s_.TargetGrid[column][row])
                s_.OnTarget[ball] = true;
        }
    // With the default shape a release moves nothing until hover or hoverHollow sets an axis
    // again.
    setPointer(PointerShape::Default);
}

void Game::hover(int x, int y)
{
    // An x of 160 gives band 160 / 75 = 2, and 400 gives 5, which is cut to 4; a negative x keeps
    // the column hovered before.
    s_.HoverColumn = hollowBand(x, s_.HoverColumn);
    s_.HoverRow = hollowBand(y, s_.HoverRow);
    setPointer(pointerFor(cellAxis(s_.HoverColumn, s_.HoverRow)));
}

void Game::hoverHollow(int column, int row)
{
    s_.HoverColumn = std::clamp(column, 0, BoardSize - 1);
    s_.HoverRow = std::clamp(row, 0, BoardSize - 1);
    setPointer(pointerFor(cellAxis(s_.HoverColumn, s_.HoverRow)));
}

void Game::savemove(int ball, int fromColumn, int fromRow, int toColumn, int toRow)
{
    s_.LastMove = {ball, fromColumn, fromRow, toColumn, toRow};
}

void Game::release(MouseButton button)
{
    if (busy_ || !s_.GameActive)
        return;
    s_.MoveMade = false;
    // The axis comes from the shape, not from the table, so after pointerReset the remembered
    // hollow alone is not enough to move a ball.
    const std::optional<CellAxis> axis = axisOf(pointer_);
    const int c = s_.HoverColumn;
    const int r = s_.HoverRow;
    const int b = s_.BallGrid[c][r];
    if (b == 0)
        return;
    if (button == MouseButton::Middle || !axis)
        return;

    const std::optional<Hollow> to = moveTarget({c, r}, *axis, button);
    // The target is tested for existence first, since the grid may only be read at a hollow on the
    // board. A refused move costs no budget and leaves LastMove alone.
    if (!to || s_.BallGrid[to->column][to->row] != 0) {
        view_.showStatus(StatusPicture::Cross);
        view_.playwave(Sound::Invalid);
        return;
    }

    s_.OnTarget[b] = false;
    savemove(b, c, r, to->column, to->row);
    s_.BallGrid[c][r] = 0;
    s_.BallGrid[to->column][to->row] = b;
    view_.setball(b, to->column, to->row);
    if (s_.TargetGrid[to->column][to->row] == b)
        s_.OnTarget[b] = true;
    s_.MoveMade = true;
    view_.showStatus(StatusPicture::Tick);

    // Must come before afterMove: if that lays out a new puzzle, newpuzzle disables undo again, as
    // LastMove no longer fits the board.
    if (!undoEnabled_)
        setUndoEnabled(true);
    view_.playwave(Sound::Move);
    s_.MoveBudget[b] -= 1;
    view_.showBudget(b, s_.MoveBudget[b]);
    afterMove(b);
}

void Game::afterMove(int ball)
{
    BusyGuard guard(busy_);
    // A solving move counts even when it uses up the ball's budget, because this test comes first
    // and refills the budgets before budgetTest looks.
    completionTest();
    budgetTest(ball);
}

void Game::showScore()
{
    view_.showScore(s_.Score);
    view_.showMinus(s_.Score < 0);
}

void Game::freshBudgets()
{
    for (int ball = 1; ball <= BallCount; ++ball) {
        s_.MoveBudget[ball] = StartBudget;
        view_.showBudget(ball, StartBudget);
    }
}

bool Game::completionTest()
{
    // The flags are worked out anew from the grids, so the verdict does not depend on what earlier
    // moves and undos left in them.
    for (int column = 0; column < BoardSize; ++column)
        for (int row = 0; row < BoardSize; ++row) {
            const int ball = s_.BallGrid[column][row];
            if (ball != 0)
                s_.OnTarget[ball] = s_.TargetGrid[column][row] == ball;
        }
    for (int ball = 1; ball <= BallCount; ++ball)
        if (!s_.OnTarget[ball])
            return false;

    view_.showStatus(StatusPicture::Good);
    s_.Score += SolvedBonus;
    showScore();
    view_.playwave(Sound::Victory);
    view_.pause(VictoryWaitMs);
    for (int ball = 1; ball <= BallCount; ++ball) {
        // Only the display drops to 0; MoveBudget keeps its value for the product below until
        // freshBudgets refills it.
        view_.showBudget(ball, 0);
        s_.Score += PointsPerMoveLeft * s_.MoveBudget[ball];
        view_.showScore(s_.Score);
        view_.repaintScoreAndBudget(ball);
        view_.showMinus(s_.Score < 0);
        view_.playwave(Sound::Points);
        view_.pause(PointsWaitMs);
    }
    freshBudgets();
    newpuzzle();
    return true;
}

void Game::budgetTest(int ball)
{
    if (s_.MoveBudget[ball] > 0)
        return;
    // Relies on release having called savemove for this ball. A move that takes the budget from 1
    // to 0 costs no life if it ends on the ball's target; anywhere else it does.
    const int toColumn = s_.LastMove.ToColumn;
    const int toRow = s_.LastMove.ToRow;
    if (s_.BallGrid[toColumn][toRow] == ball && s_.TargetGrid[toColumn][toRow] == ball)
        return;

    s_.Lives -= 1;
    view_.showLives(s_.Lives);
    if (s_.Lives > 0) {
        view_.playwave(Sound::LooseGame);
        setPointer(PointerShape::Default);
        view_.inform(lostRoundText(s_.Lives, translate_));
        view_.repaintWindow();
        freshBudgets();
        newpuzzle();
        s_.MoveMade = false;
        return;
    }
    setPointer(PointerShape::Default);
    view_.playwave(Sound::LooseGame);
    view_.inform(lostGameText(s_.Score, translate_));
    view_.enterhighscore(s_.Score);
    // From here release does nothing, and newGame starts without asking.
    s_.GameActive = false;
    s_.MoveMade = false;
}

void Game::undo()
{
    // Only an enabled undo command takes a move back; it is enabled exactly while one can be.
    if (busy_ || !undoEnabled_)
        return;
    const MoveRecord m = s_.LastMove;
    const int b = m.Ball;
    s_.BallGrid[m.ToColumn][m.ToRow] = 0;
    s_.BallGrid[m.FromColumn][m.FromRow] = b;
    view_.setball(b, m.FromColumn, m.FromRow);
    if (s_.TargetGrid[m.FromColumn][m.FromRow] == b)
        s_.OnTarget[b] = true;
    s_.MoveBudget[b] += 1;
    view_.showBudget(b, s_.MoveBudget[b]);
    // The score may drop below zero: 3 points less 5 leave -2, shown as 2 with the minus label.
    s_.Score -= UndoCost;
    view_.showScore(s_.Score);
    // LastMove holds a single move, so a second undo would have nothing to go back to.
    setUndoEnabled(false);
    view_.showMinus(s_.Score < 0);
}

void Game::newPuzzleCommand()
{
    if (busy_)
        return;
    setPointer(PointerShape::Default);
    if (!view_.confirm(gameText(translate_, GameText::NewPuzzleQuestion)))
        return;
    if (undoEnabled_)
        setUndoEnabled(false);
    s_.Lives -= 1;
    view_.showLives(s_.Lives);
    if (s_.Lives != 0) {
        freshBudgets();
        newpuzzle();
        return;
    }
    setPointer(PointerShape::Default);
    view_.playwave(Sound::LooseGame);
    view_.inform(lostGameText(s_.Score, translate_));
    view_.enterhighscore(s_.Score);
    // GameActive is still true after a loss in a running game, so newGame asks first. Accepting
    // sets Lives back to StartLives; a count still at 0 below means the player declined.
    newGame();
    // Declining the new game leaves the lost puzzle on the board and ends the game.
    if (s_.Lives == 0)
        s_.GameActive = false;
}
