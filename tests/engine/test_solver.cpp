// The solver against hand-checked positions, a plain exhaustive search and the real game's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "engine/boardpixels.h"
#include "engine/game.h"
#include "engine/solver.h"
#include "fakeview.h"

namespace {

int sum(const std::array<int, BallCount>& values)
{
    int s = 0;
    for (int v : values)
        s += v;
    return s;
}

// A running game whose board is replaced by a given puzzle, played by pointer and buttons.
struct Table {
    RecordingView view;
    ClockRandom random;
    Game game{view, random};

    explicit Table(std::uint64_t seed = 7) : random(seed) { game.newGame(); }

    void load(const Puzzle& p)
    {
        GameState& s = game.state();
        s.BallGrid = p.balls;
        s.TargetGrid = p.targets;
        for (int ball = 1; ball <= BallCount; ++ball) {
            s.MoveBudget[ball] = p.budgets[ball - 1];
            s.OnTarget[ball] = p.balls.find(ball) == p.targets.find(ball);
        }
    }

    // Plays the solution the way a player does: point at the ball's hollow, release a button.
    // Every move but the last must execute without ending the puzzle; the last one must run
    // the completion sequence and add exactly the points the solution promises.
    void play(const Solution& solution)
    {
        const int lives = game.state().Lives;
        const int score = game.state().Score;
        for (std::size_t n = 0; n < solution.moves.size(); ++n) {
            const SolverMove& m = solution.moves[n];
            const GameState& s = game.state();
            ASSERT_EQ(s.BallGrid.at(m.from), m.ball) << "move " << n;
            const int budget = s.MoveBudget[m.ball];
            view.clear();
            const BoardPixel at = bandCentre(m.from.column, m.from.row);
            game.hover(at.x, at.y);
            game.release(m.button);
            ASSERT_TRUE(s.MoveMade || n + 1 == solution.moves.size()) << "move " << n << " was refused";
            ASSERT_EQ(s.Lives, lives) << "move " << n << " lost a round";
            if (n + 1 < solution.moves.size()) {
                ASSERT_EQ(s.BallGrid.at(m.to), m.ball) << "move " << n;
                ASSERT_EQ(s.BallGrid.at(m.from), 0) << "move " << n;
                ASSERT_EQ(s.MoveBudget[m.ball], budget - 1) << "move " << n;
                ASSERT_EQ(s.Score, score) << "puzzle ended early at move " << n;
            } else {
                ASSERT_NE(std::find(view.log.begin(), view.log.end(), "status good"), view.log.end())
                    << "the last move did not solve the puzzle";
                ASSERT_EQ(s.Score - score, solutionPoints(solution));
                ASSERT_EQ(s.Lives, lives);
            }
        }
    }
};

// Shortest number of moves found by trying every legal move from every position reached
// (positions and budgets together), with nothing but the rules; -1 when no sequence wins.
// `finished` turns false when more than `cap` positions would be needed.
int exhaustiveLength(const Puzzle& p, std::size_t cap, bool& finished)
{
    struct Reached {
        Hollow at[BallCount];
        int budget[BallCount];
    };
    auto key = [](const Reached& x) {
        std::uint64_t k = 0;
        for (int i = 0; i < BallCount; ++i)
            k = k * 32 + x.at[i].column * 5 + x.at[i].row;
        for (int i = 0; i < BallCount; ++i)
            k = k * 64 + (x.budget[i] + 8);
        return k;
    };
    Hollow targets[BallCount];
    Reached start;
    for (int i = 0; i < BallCount; ++i) {
        start.at[i] = *p.balls.find(i + 1);
        start.budget[i] = p.budgets[i];
        targets[i] = *p.targets.find(i + 1);
    }
    auto solved = [&targets](const Reached& x) {
        for (int i = 0; i < BallCount; ++i)
            if (!(x.at[i] == targets[i]))
                return false;
        return true;
    };
    finished = true;
    if (solved(start))
        return 0;
    std::unordered_set<std::uint64_t> seen{key(start)};
    std::vector<Reached> layer{start};
    for (int depth = 1; !layer.empty(); ++depth) {
        std::vector<Reached> nextLayer;
        for (const Reached& x : layer)
            for (int i = 0; i < BallCount; ++i)
                for (MouseButton button : {MouseButton::Left, MouseButton::Right}) {
                    const auto to = moveTarget(x.at[i], cellAxis(x.at[i].column, x.at[i].row), button);
                    if (!to || std::any_of(std::begin(x.at), std::end(x.at), [&](Hollow h) { return h == *to; }))
                        continue;
                    Reached y = x;
                    y.at[i] = *to;
                    y.budget[i] -= 1;
                    if (solved(y))
                        return depth;
                    if (y.budget[i] <= 0 && !(y.at[i] == targets[i]))
                        continue;
                    if (!seen.insert(key(y)).second)
                        continue;
                    if (seen.size() > cap) {
                        finished = false;
                        return -1;
                    }
                    nextLayer.push_back(y);
                }
        layer = std::move(nextLayer);
    }
    return -1;
}

// True when ball i, alone on the board, reaches its target by some sequence of at most its
// budget in moves (every button sequence is tried).
bool reachesAlone(const Puzzle& p, int i)
{
    const int allowed = std::max(p.budgets[i], 1);
    const Hollow target = *p.targets.find(i + 1);
    std::vector<Hollow> frontier{*p.balls.find(i + 1)};
    for (int moves = 0; moves <= allowed; ++moves) {
        std::vector<Hollow> next;
        for (Hollow h : frontier) {
            if (h == target)
                return true;
            for (MouseButton button : {MouseButton::Left, MouseButton::Right})
                if (const auto to = moveTarget(h, cellAxis(h.column, h.row), button))
                    next.push_back(*to);
        }
        frontier = std::move(next);
    }
    return false;
}

struct KnownCase {
    const char* name;
    const char* board;
    int length; // -1: no solution
    std::array<int, BallCount> budgetsLeft;
};

// Ball 2 rests on its target at (1,1), the only way out of (0,0) for ball 1, whose target is (0,1).
#define DOORWAY "1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.3"

const KnownCase knownCases[] = {
    {"solved already", "1...4/.2.../...../...../..5.3/1...4/.2.../...../...../..5.3", 0, {8, 8, 8, 8, 8}},
    {"one move away", "1...4/...../..2../...../..5.3/....4/.1.../..2../...../..5.3", 1, {7, 8, 8, 8, 8}},
    {"target exactly eight moves away", "1...4/...../..2../...../..5.3/....4/...../..2../.1.../..5.3", 8,
     {0, 8, 8, 8, 8}},
    {"target nine moves away", "...../1..../..2../...../4.5.3/...../...1./..2../...../4.5.3", -1, {}},
    {"target nine moves away, nine allowed",
     "...../1..../..2../...../4.5.3/...../...1./..2../...../4.5.3/budgets 9 8 8 8 8", 9, {0, 8, 8, 8, 8}},
    {"target ten moves away", "...../...../..2../1..../4.5.3/...../...1./..2../...../4.5.3", -1, {}},
    {"resting ball steps aside and back", DOORWAY, 5, {6, 5, 8, 8, 8}},
    {"resting ball uses its last move to come back", DOORWAY "/budgets 8 3 8 8 8", 5, {6, 0, 8, 8, 8}},
    {"resting ball with two moves cannot come back", DOORWAY "/budgets 8 2 8 8 8", -1, {}},
    {"ball boxed in by a resting ball without moves", DOORWAY "/budgets 8 0 8 8 8", -1, {}},
    {"ball arrives on its target with its last move", DOORWAY "/budgets 2 8 8 8 8", 5, {0, 5, 8, 8, 8}},
    {"ball one move short", DOORWAY "/budgets 1 8 8 8 8", -1, {}},
    // Ball 2 rests at (4,3), the only way to ball 1's target (4,4); it could step up to (4,2)
    // and straight back, but stepping off its target with its last move loses the round.
    {"resting ball cannot spend its last move stepping aside",
     "345../...../...../...12/...../345../...../...../....2/....1/budgets 8 1 8 8 8", -1, {}},
    {"resting ball steps aside and back in two",
     "345../...../...../...12/...../345../...../...../....2/....1/budgets 8 2 8 8 8", 4, {6, 0, 8, 8, 8}},
    {"a ball without moves may still make the winning move",
     "1...4/...../..2../...../..5.3/....4/.1.../..2../...../..5.3/budgets 0 8 8 8 8", 1, {-1, 8, 8, 8, 8}},
};

} // namespace

// Catches wrong lengths, budgets or verdicts on positions worked out by hand: a solution that is
// not shortest, a bound that wrongly rules out a ball that must make way, or the budget rules
// (a ball may end on its target with no moves left, never off it) applied wrongly.
TEST(Solver, KnownPositions)
{
    Solver solver;
    for (const KnownCase& c : knownCases) {
        SCOPED_TRACE(c.name);
        const Puzzle p = parsePuzzle(c.board);
        const Solution s = solver.solve(p);
        ASSERT_EQ(s.solvable, c.length >= 0);
        if (!s.solvable)
            continue;
        EXPECT_EQ(static_cast<int>(s.moves.size()), c.length);
        EXPECT_EQ(s.budgetsLeft, c.budgetsLeft);
        if (c.length > 0) {
            Table table;
            table.load(p);
            table.play(s);
        }
    }
}

// Catches a one-move solution reported with the wrong ball, hollows or button.
TEST(Solver, ReportsTheMoveItself)
{
    Solver solver;
    const Solution s = solver.solve(parsePuzzle(knownCases[1].board));
    ASSERT_EQ(s.moves.size(), 1u);
    EXPECT_EQ(s.moves[0], (SolverMove{1, {0, 0}, MouseButton::Right, {1, 1}}));
}

// Catches a draw that differs from the game's own layout (order of row and column, of balls and
// targets, or of the generator's calls), which would make the measured share meaningless.
TEST(PuzzleSource, DrawsWhatTheGameLaysOut)
{
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        ClockRandom forSource(seed);
        PuzzleSource source(forSource);
        RecordingView view;
        ClockRandom forGame(seed);
        Game game(view, forGame);
        game.newGame();
        for (int n = 0; n < 20; ++n) {
            if (n > 0)
                game.newpuzzle();
            Puzzle expected = puzzleFromState(game.state());
            const Puzzle drawn = source.next();
            EXPECT_EQ(drawn.balls.text(), expected.balls.text()) << "seed " << seed << " puzzle " << n;
            EXPECT_EQ(drawn.targets.text(), expected.targets.text()) << "seed " << seed << " puzzle " << n;
            EXPECT_EQ(drawn.budgets, expected.budgets);
        }
    }
}

// Catches solutions that break the real rules, promise the wrong points or are found for
// puzzles that cannot be solved: whole games of seeded puzzles are played through the game's
// pointer and button handling; a puzzle declared unsolvable must have a ball that cannot reach
// its target within eight moves even alone (every button sequence tried), or else an exhaustive
// search must agree, and is then bought away for a life.
TEST(Solver, PlaysSeededGamesThroughTheRealRules)
{
    Solver solver;
    int solved = 0;
    int unsolvable = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Table table(seed);
        for (int n = 0; n < 15; ++n) {
            const Puzzle p = puzzleFromState(table.game.state());
            ASSERT_EQ(p.budgets, (std::array<int, BallCount>{8, 8, 8, 8, 8}));
            const Solution s = solver.solve(p);
            if (s.solvable) {
                ASSERT_EQ(sum(s.budgetsLeft), BallCount * StartBudget - static_cast<int>(s.moves.size()));
                ASSERT_NO_FATAL_FAILURE(table.play(s)) << formatPuzzle(p);
                ++solved;
                continue;
            }
            ++unsolvable;
            bool someBallTooFar = false;
            for (int i = 0; i < BallCount; ++i)
                someBallTooFar = someBallTooFar || !reachesAlone(p, i);
            if (!someBallTooFar) {
                bool finished = false;
                EXPECT_EQ(exhaustiveLength(p, 5'000'000, finished), -1) << formatPuzzle(p);
                EXPECT_TRUE(finished) << "exhaustive search too large for\n" << formatPuzzle(p);
            }
            if (table.game.state().Lives <= 1)
                break;
            table.view.answers.push_back(true);
            table.game.newPuzzleCommand();
        }
    }
    EXPECT_GT(solved, 500);
    EXPECT_GT(unsolvable, 20);
}

// Catches a bound that is not a true lower bound (a longer solution than the shortest, or a
// solvable position declared hopeless): random small positions anywhere on the board, with
// budgets small enough for a plain exhaustive search, must get the same verdict and length;
// every solution found is played through the real game.
TEST(Solver, AgreesWithExhaustiveSearchOnSmallBudgets)
{
    Solver solver;
    std::mt19937 rng(20240611);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    int solvable = 0;
    int blocked = 0;
    int tooFar = 0;
    for (int n = 0; n < 4000; ++n) {
        std::array<Hollow, BallCount> balls{}, targets{};
        std::array<int, BallCount> budgets{};
        std::vector<int> cells(BoardSize * BoardSize);
        for (int c = 0; c < BoardSize * BoardSize; ++c)
            cells[c] = c;
        std::shuffle(cells.begin(), cells.end(), rng);
        for (int i = 0; i < BallCount; ++i) {
            balls[i] = {cells[i] % BoardSize, cells[i] / BoardSize};
            budgets[i] = pick(5);
        }
        if (n % 5 == 0) {
            budgets[pick(BallCount)] = 5;
        }
        if (n % 3 == 0) {
            for (int i = 0; i < BallCount; ++i)
                targets[i] = {cells[5 + i] % BoardSize, cells[5 + i] / BoardSize};
        } else if (n % 3 == 1) {
            // Targets where a random walk within the budgets leaves the balls: mostly solvable,
            // often with balls in each other's way.
            std::array<Hollow, BallCount> at = balls;
            std::array<int, BallCount> used{};
            for (int step = 0; step < 16; ++step) {
                const int i = pick(BallCount);
                if (used[i] >= budgets[i])
                    continue;
                const auto to = moveTarget(at[i], cellAxis(at[i].column, at[i].row),
                                           pick(2) ? MouseButton::Left : MouseButton::Right);
                if (!to || std::find(at.begin(), at.end(), *to) != at.end())
                    continue;
                at[i] = *to;
                ++used[i];
            }
            targets = at;
        } else {
            // Balls crowded into the top left corner, each target where a walk of that ball alone
            // ends: every ball could make it alone, so a failure comes from their blocking each other.
            std::vector<int> corner{0, 1, 2, 5, 6, 7, 10, 11, 12};
            std::shuffle(corner.begin(), corner.end(), rng);
            for (int i = 0; i < BallCount; ++i) {
                balls[i] = {corner[i] % BoardSize, corner[i] / BoardSize};
                Hollow h = balls[i];
                for (int step = pick(budgets[i] + 1); step > 0; --step)
                    if (const auto to = moveTarget(h, cellAxis(h.column, h.row),
                                                   pick(2) ? MouseButton::Left : MouseButton::Right))
                        h = *to;
                targets[i] = h;
            }
            bool distinct = true;
            for (int i = 0; i < BallCount; ++i)
                for (int j = 0; j < i; ++j)
                    distinct = distinct && !(targets[i] == targets[j]);
            if (!distinct)
                continue;
        }
        Puzzle p;
        p.budgets = budgets;
        for (int i = 0; i < BallCount; ++i) {
            p.balls.at(balls[i]) = i + 1;
            p.targets.at(targets[i]) = i + 1;
        }
        SCOPED_TRACE(formatPuzzle(p));
        bool finished = false;
        const int expected = exhaustiveLength(p, 3'000'000, finished);
        ASSERT_TRUE(finished);
        const Solution s = solver.solve(p);
        ASSERT_EQ(s.solvable, expected >= 0);
        if (!s.solvable) {
            bool alone = true;
            for (int i = 0; i < BallCount; ++i)
                alone = alone && reachesAlone(p, i);
            ++(alone ? blocked : tooFar);
            continue;
        }
        ++solvable;
        ASSERT_EQ(static_cast<int>(s.moves.size()), expected);
        ASSERT_EQ(sum(s.budgetsLeft), sum(p.budgets) - expected);
        if (expected > 0) {
            Table table;
            table.load(p);
            ASSERT_NO_FATAL_FAILURE(table.play(s));
        }
    }
    // The sample must hold all three kinds, or the comparison proves little.
    EXPECT_GT(solvable, 1000);
    EXPECT_GT(blocked, 50);
    EXPECT_GT(tooFar, 500);
}

// Catches distances on the empty board that disagree with the hollows' axes: each entry was
// traced along the axis table apart from the engine.
TEST(Solver, DistancesAlongTheAxes)
{
    const struct {
        Hollow from, to;
        int moves;
    } cases[] = {
        {{0, 0}, {0, 0}, 0}, {{0, 0}, {1, 1}, 1}, {{1, 1}, {0, 0}, 2}, {{0, 0}, {1, 3}, 8},
        {{0, 1}, {3, 1}, 9}, {{0, 3}, {3, 1}, 10}, {{4, 4}, {3, 3}, 1}, {{0, 0}, {5, 0}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Solver::distance(c.from, c.to), c.moves)
            << "(" << c.from.column << "," << c.from.row << ") -> (" << c.to.column << "," << c.to.row << ")";
}

// Catches a position text that is read wrongly or accepted although it is broken.
TEST(PuzzleText, ReadsWritesAndRejects)
{
    const Puzzle p = parsePuzzle("1...4\n.2...\n\n.....\n.....\n..5.3\n  ....4\n12...\n.....\n.....\n..5.3\n"
                                 "budgets 8 3 8 8 8\n");
    EXPECT_EQ(p.balls.text(), "1...4\n.2...\n.....\n.....\n..5.3\n");
    EXPECT_EQ(p.targets.text(), "....4\n12...\n.....\n.....\n..5.3\n");
    EXPECT_EQ(p.balls.find(2), (Hollow{1, 1}));
    EXPECT_EQ(p.targets.find(1), (Hollow{0, 1}));
    EXPECT_EQ(p.balls.find(5), (Hollow{2, 4}));
    EXPECT_EQ(p.budgets, (std::array<int, BallCount>{8, 3, 8, 8, 8}));
    const Puzzle again = parsePuzzle(formatPuzzle(p));
    EXPECT_EQ(again.balls.text(), p.balls.text());
    EXPECT_EQ(again.targets.text(), p.targets.text());
    EXPECT_EQ(again.budgets, p.budgets);

    const char* broken[] = {
        "",
        "1...4/.2.../...../...../..5.3",                                   // no targets
        "1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.",      // short line
        "1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.3/x",   // stray line
        "1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.6",     // no ball 6
        "1...4/.2.../...../...../..5.1/....4/12.../...../...../..5.3",     // ball 1 twice, no 3
        "1...4/.2.../...../...../..5.3/....4/12.../...../...../..4.3",     // target 4 twice
        DOORWAY "/budgets 8 8 8 8",                                        // four budgets
        DOORWAY "/budgets 8 8 8 8 -1",                                     // negative budget
        DOORWAY "/budgets 8 8 8 8 31",                                     // budget too large
    };
    for (const char* text : broken)
        EXPECT_THROW(parsePuzzle(text), std::invalid_argument) << text;
}

// Catches a puzzle text refused for the wrong reason, or a '6' to '9' read as a ball or target:
// the first bad row of the balls, then of the targets, is named.
TEST(PuzzleText, NamesTheFirstBadRow)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1...4/.2.../...../...../..6.3/....4/12.../...../...../..5.3",
         "Unerwartetes Zeichen '6' in Zeile \"..6.3\" (erlaubt sind 1 bis 5 und '.')."},
        {"1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.9",
         "Unerwartetes Zeichen '9' in Zeile \"..5.9\" (erlaubt sind 1 bis 5 und '.')."},
        {"1...4/.2.../...x./...../..5.3/....4/12.../...../...../..5.",
         "Unerwartetes Zeichen 'x' in Zeile \"...x.\" (erlaubt sind 1 bis 5 und '.')."},
        {"1...4/.2.../...../...../..5.3/....4/12.../...../...../..5.",
         "Zeile \"..5.\" hat nicht genau fünf Zeichen."},
    };
    for (const auto& c : cases) {
        try {
            parsePuzzle(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
        }
    }
}

// Catches a solver that trusts its input: a ball twice and another missing, a target missing, a
// number that is no ball, or a budget out of range.
TEST(Solver, RejectsImpossiblePuzzles)
{
    Solver solver;
    const Puzzle p = parsePuzzle(DOORWAY);
    Puzzle twice = p;
    twice.balls.at(*p.balls.find(2)) = 1;
    Puzzle noTarget = p;
    noTarget.targets.at(*p.targets.find(3)) = 0;
    Puzzle sixth = p;
    sixth.balls[4][0] = 6;
    Puzzle negative = p;
    negative.targets[0][4] = -1;
    Puzzle tooMany = p;
    tooMany.budgets[2] = MaxSolverBudget + 1;
    for (const Puzzle* broken : {&twice, &noTarget, &sixth, &negative, &tooMany})
        EXPECT_THROW(solver.solve(*broken), std::invalid_argument) << formatPuzzle(*broken);
    EXPECT_NO_THROW(solver.solve(p));
}
