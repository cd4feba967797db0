// Seeded puzzles solved by the solver and played on the real window with real mouse events.
#include <gtest/gtest.h>

#include "controls/digitspanel.h"
#include "engine/solver.h"
#include "windowfixture.h"

// Catches any difference between the rules the window plays by and the rules the solver knows:
// every solvable puzzle, played move by move with hover and button, must end in the count-up
// with exactly 50 + 10 × the budgets left and no life lost; an unsolvable one is left alone.
TEST(SolvedGames, SolverMovesPlayedThroughTheWindow)
{
    WindowFixture f;
    Solver solver;
    int solved = 0, unsolvable = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        f.random.values.clear();
        ClockRandom draw(static_cast<std::uint64_t>(seed));
        for (int i = 0; i < 40; ++i)
            f.random.values.push_back(draw.random(4));
        if (seed == 1)
            f.form->Neu1->trigger();
        else
            f.form->game().newpuzzle();
        const Puzzle puzzle = puzzleFromState(f.form->game().state());
        const Solution solution = solver.solve(puzzle);
        if (!solution.solvable) {
            ++unsolvable;
            continue;
        }
        for (int ball = 1; ball <= 5; ++ball)
            f.form->game().state().MoveBudget[ball] = 8;
        const int scoreBefore = f.form->game().state().Score;
        const int livesBefore = f.form->game().state().Lives;
        f.pauses.clear();
        for (const SolverMove& move : solution.moves)
            f.click(move.from.column, move.from.row,
                    move.button == MouseButton::Left ? Qt::LeftButton : Qt::RightButton);
        if (solution.moves.empty())
            continue; // already solved when laid out: nothing to play
        ++solved;
        EXPECT_EQ(f.form->game().state().Score - scoreBefore, solutionPoints(solution)) << "seed " << seed;
        EXPECT_EQ(f.form->ledlabel[1]->Value(), std::abs(f.form->game().state().Score));
        EXPECT_EQ(f.form->game().state().Lives, livesBefore) << "seed " << seed;
        EXPECT_EQ(f.pauses.size(), 6) << "seed " << seed;
    }
    EXPECT_GT(solved, 20);
    EXPECT_GT(unsolvable + solved, 35);
}
