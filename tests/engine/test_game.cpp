// Whole games against a recording view: puzzles, moves, scoring, lives, undo and the commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "engine/boardpixels.h"
#include "engine/game.h"
#include "fakeview.h"

namespace {

// Lays out a position from two pictures of five rows each ('1'..'5' or '.'), rows separated by '/'.
void place(GameState& s, const std::string& balls, const std::string& targets)
{
    s.BallGrid = Position::fromText(balls);
    s.TargetGrid = Position::fromText(targets);
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            if (s.BallGrid[c][r])
                s.OnTarget[s.BallGrid[c][r]] = s.TargetGrid[c][r] == s.BallGrid[c][r];
}

// Hovers hollow (column, row) and releases a button there.
void click(Game& game, int column, int row, MouseButton button)
{
    const BoardPixel at = bandCentre(column, row);
    game.hover(at.x, at.y);
    game.release(button);
}

// Makes the first move the rules allow, from a fresh budget so that no round is lost; false when
// no ball can move.
bool makeSomeMove(Game& game)
{
    for (int ball = 1; ball <= BallCount; ++ball) {
        const Hollow from = *game.state().BallGrid.find(ball);
        for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
            const std::optional<Hollow> to = moveTarget(from, cellAxis(from.column, from.row), button);
            if (!to || game.state().BallGrid.at(*to) != 0)
                continue;
            game.state().MoveBudget[ball] = StartBudget;
            click(game, from.column, from.row, button);
            return true;
        }
    }
    return false;
}

struct Table {
    RecordingView view;
    ClockRandom random{42};
    Game game{view, random};

    // A running game on a known position.
    void start(const std::string& balls, const std::string& targets)
    {
        game.newGame();
        place(game.state(), balls, targets);
        view.clear();
    }
    // Hovers hollow (column, row) and releases a button there.
    void click(int column, int row, MouseButton button) { ::click(game, column, row, button); }
    bool logged(const std::string& line) const
    {
        return std::find(view.log.begin(), view.log.end(), line) != view.log.end();
    }
    // Index of the first line equal to `line`, or -1.
    int at(const std::string& line) const
    {
        auto it = std::find(view.log.begin(), view.log.end(), line);
        return it == view.log.end() ? -1 : int(it - view.log.begin());
    }
};

// Every ball is in place but ball 1, which reaches its target with one right click at (0,0).
const std::string nearlySolvedBalls = "1.3../...../..4../...5./....2";
const std::string nearlySolvedTargets = "..3../.1.../..4../...5./....2";

} // namespace

// Catches puzzles that start outside columns and rows 0..3, share a hollow, miss some of the
// sixteen hollows, get wrong target flags, or disturb what a new puzzle must leave alone.
TEST(NewPuzzle, LaysOutValidPuzzlesOverManySeeds)
{
    RecordingView view;
    ClockRandom random(7);
    Game game(view, random);
    game.newGame();
    std::set<int> starts, targets;
    int undoneByLayout = 0;
    for (int i = 0; i < 3000; ++i) {
        // A move first, so the layout has an enabled undo item to disable.
        const bool moved = makeSomeMove(game);
        const GameState before = game.state();
        const bool undoBefore = game.undoEnabled();
        game.newpuzzle();
        const GameState& s = game.state();
        int ballsSeen[6] = {}, targetsSeen[6] = {};
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                if (const int ball = s.BallGrid[c][r]) {
                    ASSERT_TRUE(c < 4 && r < 4);
                    ++ballsSeen[ball];
                    starts.insert(c * 5 + r);
                    EXPECT_EQ(s.OnTarget[ball], s.TargetGrid[c][r] == ball);
                }
                if (const int ball = s.TargetGrid[c][r]) {
                    ASSERT_TRUE(c < 4 && r < 4);
                    ++targetsSeen[ball];
                    targets.insert(c * 5 + r);
                }
            }
        for (int ball = 1; ball <= 5; ++ball) {
            ASSERT_EQ(ballsSeen[ball], 1);
            ASSERT_EQ(targetsSeen[ball], 1);
            ASSERT_EQ(s.MoveBudget[ball], before.MoveBudget[ball]);
        }
        ASSERT_EQ(s.Lives, before.Lives);
        ASSERT_EQ(s.Score, before.Score);
        ASSERT_EQ(s.LastMove, before.LastMove);
        ASSERT_FALSE(game.undoEnabled());
        ASSERT_FALSE(view.undo);
        undoneByLayout += moved && undoBefore;
    }
    EXPECT_EQ(starts.size(), 16u);
    EXPECT_EQ(targets.size(), 16u);
    // Nearly every layout followed a move; only one that solved its puzzle disabled undo itself.
    EXPECT_GT(undoneByLayout, 2900);
}

// Catches a wrong draw order (row before column), a missing re-seed between balls and targets,
// and pictures placed out of the column-by-column order.
TEST(NewPuzzle, DrawsRowThenColumnAndReseedsBeforeTheTargets)
{
    RecordingView view;
    ScriptedRandom random;
    Game game(view, random);
    // Balls: (row 0, col 1), a repeat that is drawn again, (row 2, col 0), (3,3), (1,1), (0,0).
    // Targets: ball 1 on its own start hollow (col 1, row 0), then (1,0), (2,2), (3,2), (0,3).
    random.values = {0, 1, 0, 1, 2, 0, 3, 3, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 2, 2, 3, 3, 0};
    game.newpuzzle();
    const std::vector<std::string> expected = {
        "pointer wait",     "setball 5 0 0",    "setball 2 0 2",    "setball 1 1 0",    "setball 4 1 1",
        "setball 3 3 3",    "setpuzzle 2 0 1",  "setpuzzle 5 0 3",  "setpuzzle 1 1 0",  "setpuzzle 3 2 2",
        "setpuzzle 4 3 2",  "pointer default"};
    EXPECT_EQ(view.log, expected);
    EXPECT_EQ(random.randomizeCalls, 1);
    EXPECT_TRUE(game.state().OnTarget[1]);
    EXPECT_FALSE(game.state().OnTarget[2]);
}

namespace {

// A generator that also re-seeds from its own state, so a draw moved across the re-seed changes
// every later value.
class ReseedingRandom : public RandomSource {
public:
    explicit ReseedingRandom(unsigned seed) : engine_(seed) {}
    int random(int range) override { return uniformBelow(engine_, range); }
    void randomize() override { engine_.seed(engine_() + 1000 * ++reseeds_); }

private:
    std::mt19937 engine_;
    unsigned reseeds_ = 0;
};


} // namespace

// Catches any change in what a seed lays out: the order of the draws, of row and column, of
// balls, re-seed and targets, in the game's layout or in the draw the solver uses. The layouts
// were recorded from the game as released.
TEST(NewPuzzle, SameSeedSamePuzzlesAsReleased)
{
    struct Recorded {
        unsigned seed;
        const char* balls;
        const char* targets;
    };
    const std::vector<Recorded> reseeding = {
        {1, "34.../..51./...2./...../.....", "..53./4..../.1.2./...../....."},
        {1, "...2./...../...1./3.45./.....", "...1./..42./..3../..5../....."},
        {1, "...../.123./...../4..5./.....", ".1.4./..5../..3../...2./....."},
        {1, "5.4../.2.../3..1./...../.....", "...1./4.5../23.../...../....."},
        {2, "..52./14.../...3./...../.....", "...../.2.../..1../354../....."},
        {2, "2.5../1..../..3../..4../.....", ".3.../...2./.4.../.1.5./....."},
        {2, ".3.1./2..../.54../...../.....", "...1./..4../..23./5..../....."},
        {2, "1..../..2../...../53.4./.....", ".5.../...../1.23./...4./....."},
        {3, "...../3..../1.42./.5.../.....", "5..../..41./2..3./...../....."},
        {3, "23.../1..5./.4.../...../.....", ".4.../52.3./...1./...../....."},
        {3, "5.32./..4../.1.../...../.....", "...4./...2./3.1../.5.../....."},
        {3, "..4../...1./..35./2..../.....", "...1./.53../...4./..2../....."},
    };
    const std::vector<Recorded> fixedSeed = {
        {1, "1.5../2..3./..4../...../.....", "...../2453./...../1..../....."},
        {1, "3..../21.../..4../.5.../.....", ".42../...../51.../.3.../....."},
        {1, ".5.../...../..41./23.../.....", "1..../...../.5.../3.24./....."},
        {7, "3..2./..4../...../..51./.....", "5..../.1.../.4.../.2.3./....."},
        {7, "1..../.25../4.3../...../.....", "..43./5..1./.2.../...../....."},
        {7, "..2../4..../5.31./...../.....", "4..2./1..../53.../...../....."},
    };
    auto check = [](const std::vector<Recorded>& recorded, auto makeRandom) {
        for (std::size_t i = 0; i < recorded.size();) {
            const unsigned seed = recorded[i].seed;
            RecordingView view;
            auto forGame = makeRandom(seed);
            auto forLayout = makeRandom(seed);
            Game game(view, forGame);
            for (; i < recorded.size() && recorded[i].seed == seed; ++i) {
                const std::string balls = Position::fromText(recorded[i].balls).text();
                const std::string targets = Position::fromText(recorded[i].targets).text();
                game.newpuzzle();
                EXPECT_EQ(game.state().BallGrid.text(), balls) << "seed " << seed;
                EXPECT_EQ(game.state().TargetGrid.text(), targets) << "seed " << seed;
                const Layout drawn = layoutPuzzle(forLayout);
                EXPECT_EQ(drawn.balls.text(), balls) << "seed " << seed;
                EXPECT_EQ(drawn.targets.text(), targets) << "seed " << seed;
            }
        }
    };
    check(reseeding, [](unsigned seed) { return ReseedingRandom(seed); });
    check(fixedSeed, [](unsigned seed) { return ClockRandom(seed); });
}

// Catches a new game that forgets a counter, asks when no game runs, or does not ask when one does.
TEST(NewGame, ResetsCountersAndAsksOnlyDuringAGame)
{
    Table t;
    t.game.state().Score = -20;
    t.game.newGame();
    EXPECT_FALSE(t.logged("confirm Neues Spiel?"));
    EXPECT_TRUE(t.game.state().GameActive);
    EXPECT_EQ(t.game.state().Lives, 9);
    EXPECT_EQ(t.view.livesShown, 9);
    EXPECT_EQ(t.view.scoreShown, 0);
    EXPECT_FALSE(t.view.minusShown);
    for (int ball = 1; ball <= 5; ++ball)
        EXPECT_EQ(t.view.budgetsShown[ball], 8);

    // "&Nein" leaves the running game untouched, the undo item included.
    place(t.game.state(), "1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
    t.click(0, 0, MouseButton::Right);
    ASSERT_TRUE(t.view.undo);
    const GameState before = t.game.state();
    t.view.clear();
    t.game.newGame();
    EXPECT_EQ(t.view.log, (std::vector<std::string>{"pointer default", "confirm Neues Spiel?"}));
    EXPECT_TRUE(t.view.undo);
    EXPECT_TRUE(t.game.undoEnabled());
    EXPECT_EQ(t.game.state().BallGrid.text(), before.BallGrid.text());
    EXPECT_TRUE(t.game.state() == before);
}

// Catches releases that act although the game is not running, the hollow is empty, the button is
// the middle one or the pointer shows no axis.
TEST(Move, ReleasesThatDoNothing)
{
    const std::string balls = "1..../..2../...../.3.4./....5";
    struct Case {
        const char* what;
        std::function<void(Table&)> act;
    };
    const Case cases[] = {
        {"no game", [](Table& t) { t.game.state().GameActive = false; t.click(0, 0, MouseButton::Right); }},
        {"empty hollow", [](Table& t) { t.click(1, 0, MouseButton::Right); }},
        {"middle button", [](Table& t) { t.click(0, 0, MouseButton::Middle); }},
        {"default pointer", [](Table& t) {
             t.game.hover(10, 10);
             t.game.pointerReset();
             t.view.clear();
             t.game.release(MouseButton::Right);
         }},
    };
    for (const Case& c : cases) {
        Table t;
        t.start(balls, balls);
        c.act(t);
        for (const std::string& line : t.view.log)
            EXPECT_EQ(line.rfind("pointer", 0), 0u) << c.what << ": " << line;
        EXPECT_EQ(t.game.state().BallGrid[0][0], 1) << c.what;
        EXPECT_EQ(t.game.state().MoveBudget[1], 8) << c.what;
    }
}

// Catches a refused move that still changes the board, the last move or a budget, or that gives
// the wrong feedback; the edge test comes before the occupancy test.
TEST(Move, RefusedMoves)
{
    Table t;
    // Ball 1 at (1,1) is horizontal: left to (0,1) is taken by ball 2; ball 3 at (2,4) is vertical.
    t.start("...../21.../...../...../..3.4", "...../21.../...../...../..3.4");
    t.game.state().BallGrid[4][4] = 0;
    t.game.state().BallGrid[4][0] = 4;
    t.game.state().LastMove = {5, 1, 2, 3, 4};
    for (auto [column, row, button] : {std::tuple{1, 1, MouseButton::Left}, std::tuple{2, 4, MouseButton::Right},
                                       std::tuple{4, 0, MouseButton::Right}}) {
        t.view.clear();
        t.click(column, row, button);
        EXPECT_EQ(t.view.log, (std::vector<std::string>{"status cross", "play invalid"})) << column << "," << row;
    }
    EXPECT_EQ(t.game.state().LastMove.Ball, 5);
    EXPECT_EQ(t.game.state().BallGrid[1][1], 1);
    EXPECT_EQ(t.game.state().MoveBudget[1], 8);
    EXPECT_FALSE(t.game.state().MoveMade);
}

// Catches a move whose effects come in the wrong order or that forgets the last move, the
// target flag or the budget.
TEST(Move, ExecutedMoveInOrder)
{
    Table t;
    t.start("1..../..2../...../.3.4./....5", "...../.1.../...../...../.....");
    t.click(0, 0, MouseButton::Right); // falling diagonal: down and right
    EXPECT_EQ(t.view.log, (std::vector<std::string>{"setball 1 1 1", "status tick", "undo on", "play move", "budget 1 7"}));
    const MoveRecord m = t.game.state().LastMove;
    EXPECT_EQ((std::vector<int>{m.Ball, m.FromColumn, m.FromRow, m.ToColumn, m.ToRow}), (std::vector<int>{1, 0, 0, 1, 1}));
    EXPECT_TRUE(t.game.state().OnTarget[1]);
    EXPECT_TRUE(t.game.state().MoveMade);
    // Off the target again: the flag goes.
    t.click(1, 1, MouseButton::Left);
    EXPECT_FALSE(t.game.state().OnTarget[1]);
    EXPECT_EQ(t.game.state().BallGrid[0][1], 1);
}

// Catches a wrong bonus, a wrong order of the count-up or waits of the wrong length.
TEST(Completion, CountsUpBallByBall)
{
    Table t;
    t.start(nearlySolvedBalls, nearlySolvedTargets);
    const int budgets[6] = {0, 6, 6, 8, 7, 4}; // ball 1 spends one move: 5 left
    for (int ball = 1; ball <= 5; ++ball)
        t.game.state().MoveBudget[ball] = budgets[ball];
    t.click(0, 0, MouseButton::Right);
    const std::vector<std::string> expected = {
        "setball 1 1 1", "status tick", "undo on",  "play move",   "budget 1 5",
        "status good",   "score 50",    "minus off", "play Victory", "pause 2500",
        "budget 1 0",    "score 100",   "repaint 1", "minus off",   "play points", "pause 750",
        "budget 2 0",    "score 160",   "repaint 2", "minus off",   "play points", "pause 750",
        "budget 3 0",    "score 240",   "repaint 3", "minus off",   "play points", "pause 750",
        "budget 4 0",    "score 310",   "repaint 4", "minus off",   "play points", "pause 750",
        "budget 5 0",    "score 350",   "repaint 5", "minus off",   "play points", "pause 750",
        "budget 1 8",    "budget 2 8",  "budget 3 8", "budget 4 8", "budget 5 8", "pointer wait"};
    ASSERT_GE(t.view.log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(t.view.log.begin(), t.view.log.begin() + expected.size()), expected);
    EXPECT_EQ(t.game.state().Score, 350);
    EXPECT_EQ(t.game.state().Lives, 9);
}

// Catches a lost life for the move that solves the puzzle with the ball's last move, and a
// minus sign that stays once the score is back at zero or above.
TEST(Completion, SolvingWithTheLastMoveCostsNoLifeAndClearsTheMinus)
{
    Table t;
    t.start(nearlySolvedBalls, nearlySolvedTargets);
    t.game.state().MoveBudget[1] = 1;
    t.game.state().Score = -30;
    t.click(0, 0, MouseButton::Right);
    EXPECT_EQ(t.game.state().Lives, 9);
    EXPECT_EQ(t.game.state().Score, -30 + SolvedBonus + PointsPerMoveLeft * (4 * StartBudget));
    EXPECT_LT(t.at("minus off"), t.at("play Victory"));
    EXPECT_FALSE(t.view.minusShown);
    EXPECT_FALSE(t.logged("play loosegame"));
}

// Catches the exemption for a budget used up on the target, and a ball at budget 0 that cannot move.
TEST(Budget, UsedUpOnTheTargetCostsNothingUntilTheBallLeavesIt)
{
    Table t;
    t.start("1..../..2../...../.3.4./....5", "...../.1.../...../...../.....");
    t.game.state().MoveBudget[1] = 1;
    t.click(0, 0, MouseButton::Right); // onto its target with the last move
    EXPECT_EQ(t.game.state().Lives, 9);
    EXPECT_EQ(t.game.state().MoveBudget[1], 0);
    t.view.clear();
    t.click(1, 1, MouseButton::Left); // budget 0 still moves, then the round is lost
    EXPECT_EQ(t.game.state().MoveBudget[1], 8);
    EXPECT_EQ(t.game.state().Lives, 8);
    EXPECT_TRUE(t.logged("budget 1 -1"));
    EXPECT_TRUE(t.logged("inform Diese Runde haben Sie leider verloren. Aber Sie haben noch 8 Versuche."));
}

// Catches wrong texts by lives, a wrong order of sound, pointer and box, and a game end that
// goes on with a new puzzle or forgets the highscore.
TEST(Budget, LostRoundsAndTheEndOfTheGame)
{
    const struct {
        int livesBefore;
        std::vector<std::string> expected;
    } cases[] = {
        {3, {"lives 2", "play loosegame", "pointer default",
             "inform Diese Runde haben Sie leider verloren. Aber Sie haben noch 2 Versuche.", "repaint window",
             "budget 1 8", "budget 2 8", "budget 3 8", "budget 4 8", "budget 5 8", "pointer wait"}},
        {2, {"lives 1", "play loosegame", "pointer default",
             "inform Diese Runde haben Sie leider verloren. Aber Sie haben noch einen Versuch.", "repaint window",
             "budget 1 8", "budget 2 8", "budget 3 8", "budget 4 8", "budget 5 8", "pointer wait"}},
        {1, {"lives 0", "pointer default", "play loosegame",
             "inform Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 70 Punkte erspielt.", "highscore 70"}},
    };
    for (const auto& c : cases) {
        Table t;
        t.start("1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
        t.game.state().Lives = c.livesBefore;
        t.game.state().Score = 70;
        t.game.state().MoveBudget[1] = 1;
        t.click(0, 0, MouseButton::Right);
        const auto first = t.view.log.begin() + t.at("budget 1 0") + 1;
        const std::vector<std::string> tail(first, std::min(t.view.log.end(), first + c.expected.size()));
        EXPECT_EQ(tail, c.expected) << "lives before " << c.livesBefore;
        EXPECT_FALSE(t.game.state().MoveMade);
        if (c.livesBefore == 1) {
            EXPECT_EQ(first + c.expected.size(), t.view.log.end()) << "nothing after the highscore";
            EXPECT_FALSE(t.game.state().GameActive);
            EXPECT_EQ(t.game.state().BallGrid[1][1], 1) << "the last puzzle stays";
            EXPECT_TRUE(t.view.undo) << "undo stays enabled after the move that ended the game";
            t.view.clear();
            t.click(2, 1, MouseButton::Left);
            EXPECT_TRUE(t.view.log.empty());
            EXPECT_EQ(t.game.state().BallGrid[2][1], 2);
        }
    }
}

// Catches an undo with the wrong cost, a missing minus sign, a sound, a test afterwards, or one
// that can be repeated.
TEST(Undo, TakesBackTheLastExecutedMoveOnce)
{
    Table t;
    t.start("1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
    t.click(0, 0, MouseButton::Right);
    t.click(2, 1, MouseButton::Left); // falling diagonal: up-left to (1,0)
    t.click(4, 4, MouseButton::Right); // refused at the edge
    t.view.clear();
    t.game.undo();
    EXPECT_EQ(t.view.log, (std::vector<std::string>{"setball 2 2 1", "budget 2 8", "score -5", "undo off", "minus on"}));
    EXPECT_EQ(t.game.state().BallGrid[2][1], 2);
    EXPECT_EQ(t.game.state().BallGrid[1][0], 0);
    EXPECT_EQ(t.game.state().Score, -5);
    EXPECT_TRUE(t.game.state().OnTarget[2]);
    t.view.clear();
    t.game.undo();
    EXPECT_TRUE(t.view.log.empty());
    EXPECT_EQ(t.game.state().Score, -5);
}

// Catches an undo that leaves a stale target flag for the completion test of the next move.
TEST(Undo, CompletionSeesTheTruePositionsAfterUndo)
{
    Table u;
    u.start("1.3../...../..4../...52/.....", nearlySolvedTargets);
    u.click(0, 0, MouseButton::Right); // ball 1 onto its target
    u.game.undo();                     // and back off it
    u.click(4, 3, MouseButton::Right); // ball 2 down onto its target; ball 1 is still away
    EXPECT_FALSE(u.logged("status good"));
    EXPECT_EQ(u.game.state().Score, -5);
}

// Catches a new-puzzle command that does not cost a life, ends the game at the wrong count, or
// skips the highscore and the question for a new game.
TEST(NewPuzzleCommand, TradesALife)
{
    const std::string lostText = "inform Leider haben Sie dieses Spiel verloren. Sie haben insgesamt 40 Punkte erspielt.";
    {
        Table t;
        t.start("1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
        t.game.state().Score = 40;
        t.click(0, 0, MouseButton::Right);
        ASSERT_TRUE(t.view.undo);
        t.view.answers = {true};
        t.game.newPuzzleCommand();
        EXPECT_EQ(t.game.state().Lives, 8);
        EXPECT_EQ(t.game.state().Score, 40);
        EXPECT_FALSE(t.view.undo);
        EXPECT_FALSE(t.game.undoEnabled());
        EXPECT_TRUE(t.logged("pointer wait"));
    }
    {
        Table t;
        t.start("1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
        t.click(0, 0, MouseButton::Right);
        const std::string board = t.game.state().BallGrid.text();
        t.game.newPuzzleCommand(); // "&Nein"
        EXPECT_EQ(t.game.state().Lives, 9);
        EXPECT_TRUE(t.view.undo);
        EXPECT_TRUE(t.game.undoEnabled());
        EXPECT_EQ(t.game.state().BallGrid.text(), board);
        EXPECT_EQ(t.game.state().BallGrid[1][1], 1);
    }
    for (bool again : {true, false}) {
        Table t;
        t.start("1..../..2../...../.3.4./....5", "....1/..2../...../.3.4./....5");
        t.game.state().Lives = 1;
        t.game.state().Score = 40;
        t.view.answers = {true, again};
        t.game.newPuzzleCommand();
        const int box = t.at(lostText);
        ASSERT_GE(box, 0);
        EXPECT_LT(t.at("play loosegame"), box);
        EXPECT_EQ(t.view.log[box + 1], "highscore 40");
        EXPECT_EQ(t.view.log[box + 2], "pointer default");
        EXPECT_EQ(t.view.log[box + 3], "confirm Neues Spiel?");
        EXPECT_EQ(t.game.state().GameActive, again);
        EXPECT_EQ(t.game.state().Lives, again ? 9 : 0);
        if (!again) {
            EXPECT_EQ(t.game.state().BallGrid[0][0], 1) << "the lost puzzle stays";
        }
    }
}

// Catches a new-puzzle command that refuses to run before the first game, or that starts play.
TEST(NewPuzzleCommand, BeforeAnyGame)
{
    Table t;
    t.view.answers = {true};
    t.game.newPuzzleCommand();
    EXPECT_EQ(t.game.state().Lives, -1);
    EXPECT_EQ(t.view.livesShown, -1);
    EXPECT_TRUE(t.logged("pointer wait"));
    EXPECT_FALSE(t.game.state().GameActive);
    const GameState before = t.game.state();
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r)
            for (MouseButton button : {MouseButton::Left, MouseButton::Right})
                t.click(c, r, button);
    EXPECT_EQ(t.game.state().BallGrid.text(), before.BallGrid.text());
}

// Catches game commands that change the game while the count-up waits: they must see nothing.
TEST(Completion, CommandsDuringTheCountUpChangeNothing)
{
    struct PausingView : RecordingView {
        std::function<void()> during;
        void pause(int ms) override
        {
            RecordingView::pause(ms);
            if (during)
                during();
        }
    };
    PausingView view;
    ClockRandom random(3);
    Game game(view, random);
    game.newGame();
    place(game.state(), nearlySolvedBalls, nearlySolvedTargets);
    int pauses = 0;
    view.during = [&] {
        ++pauses;
        const GameState before = game.state();
        view.answers = {true, true};
        // The solving move enabled undo; only the count-up keeps it from acting.
        EXPECT_TRUE(game.undoEnabled());
        game.newGame();
        game.newPuzzleCommand();
        game.undo();
        game.hover(10, 10);
        game.release(MouseButton::Right);
        EXPECT_EQ(game.state().BallGrid.text(), before.BallGrid.text());
        EXPECT_EQ(before.Score, game.state().Score);
        EXPECT_EQ(before.Lives, game.state().Lives);
        EXPECT_TRUE(game.busy());
    };
    game.hover(10, 10);
    game.release(MouseButton::Right);
    EXPECT_EQ(pauses, 6);
    EXPECT_FALSE(game.busy());
    EXPECT_EQ(game.state().Score, SolvedBonus + PointsPerMoveLeft * (5 * StartBudget - 1));
}
