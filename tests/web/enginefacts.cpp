// What the browser tests compare the page with, straight from the engine: the axis of every
// hollow, the main window's control table, and for a seed the first puzzle the game lays out and
// a shortest way to solve it.
// Usage: enginefacts axes | enginefacts controls | enginefacts puzzle SEED
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/controltable.h"
#include "engine/game.h"
#include "engine/solver.h"

namespace {

// A view that shows nothing and answers every question with yes.
class SilentView : public GameView {
public:
    // The facts are read from the game's state afterwards, so nothing the engine reports for
    // display needs to be kept.
    void setball(int, int, int) override {}
    void setpuzzle(int, int, int) override {}
    void showStatus(StatusPicture) override {}
    void showBudget(int, int) override {}
    void showLives(int) override {}
    void showScore(int) override {}
    void showMinus(bool) override {}
    void repaintScoreAndBudget(int) override {}
    void repaintWindow() override {}
    void setUndoEnabled(bool) override {}
    void setPointer(PointerShape) override {}
    void playwave(const std::string&) override {}
    // Nobody is there to answer, and a no could stop what the engine is about to do.
    bool confirm(const std::string&) override { return true; }
    void inform(const std::string&) override {}
    // Returning at once keeps the engine's pauses from slowing the run.
    void pause(int) override {}
    void enterhighscore(int) override {}
};

const char* axisName(CellAxis axis)
{
    switch (axis) {
    case CellAxis::Vertical:
        return "vertical";
    case CellAxis::Horizontal:
        return "horizontal";
    case CellAxis::RisingDiagonal:
        return "rising";
    case CellAxis::FallingDiagonal:
        return "falling";
    }
    // Reached only by a value outside the four axes.
    return "";
}

// Builds a JSON array whose order carries the ball number: the first pair belongs to ball 1. With
// ball 1 in column 2, row 3 it starts "[[2,3]". Every ball must be in the grid, because the result
// of find is used without a check.
std::string places(const Position& grid)
{
    std::string out = "[";
    for (int ball = 1; ball <= BallCount; ++ball) {
        const Hollow h = *grid.find(ball);
        out.append(ball > 1 ? ",[" : "[").append(std::to_string(h.column)).append(",").append(std::to_string(h.row)).append("]");
    }
    return out + "]";
}

} // namespace

int main(int argc, char** argv)
{
    // Without an argument this is empty, matches none of the words below and ends at the usage
    // text.
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "axes") {
        std::printf("[");
        // The sum of column and row is 0 only for the first hollow, so every later one gets a
        // comma in front. The list runs down one column before it goes to the next.
        for (int column = 0; column < BoardSize; ++column)
            for (int row = 0; row < BoardSize; ++row)
                std::printf("%s{\"column\":%d,\"row\":%d,\"axis\":\"%s\"}", column + row ? "," : "", column, row,
                            axisName(cellAxis(column, row)));
        std::printf("]\n");
        return 0;
    }
    if (what == "controls") {
        // Both lists are indexed by the number behind the enum value, so their order must follow
        // the enums, and a new value there needs a new word here.
        const char* kinds[] = {"picture", "label", "display", "panel", "overlay"};
        const char* routes[] = {"swallow", "form", "board"};
        std::printf("[");
        bool first = true;
        for (const ControlEntry& c : mainWindowControls()) {
            // Names go into the JSON without escaping, so the table must not hold quotes or
            // backslashes in them. A null parent or picture is written as an empty string, since
            // printf must not be given null for %s.
            std::printf("%s{\"name\":\"%s\",\"parent\":\"%s\",\"kind\":\"%s\",\"x\":%d,\"y\":%d,\"width\":%d,"
                        "\"height\":%d,\"picture\":\"%s\",\"transparent\":%s,\"stretch\":%s,\"visible\":%s,"
                        "\"route\":\"%s\",\"length\":%d}",
                        first ? "" : ",", c.name, c.parent ? c.parent : "", kinds[static_cast<int>(c.kind)], c.geometry.x,
                        c.geometry.y, c.geometry.width, c.geometry.height, c.picture ? c.picture : "",
                        c.transparent ? "true" : "false", c.stretch ? "true" : "false", c.visible ? "true" : "false",
                        routes[static_cast<int>(c.route)], c.length);
            first = false;
        }
        std::printf("]\n");
        return 0;
    }
    if (what == "puzzle" && argc > 2) {
        // The game's own start: a new game right after the program started.
        SilentView view;
        // A seed that is not a number is read as 0 by strtoull.
        ClockRandom random(std::strtoull(argv[2], nullptr, 10));
        Game game(view, random);
        // The order matters: build the game, randomize, then start the new game. It follows the
        // real start, so that a seed leads to the same puzzle as on the page.
        random.randomize();
        game.newGame();
        Solver solver;
        // The solver works on a puzzle taken from the state and makes no moves in the game, so the
        // balls printed below are still at their starting places.
        const Solution solution = solver.solve(puzzleFromState(game.state()));
        std::string pins = "[";
        for (int ball = 1; ball <= BallCount; ++ball) {
            // The pins mark the targets, not the balls, and are given as corner points in x and y
            // instead of columns and rows.
            const Hollow h = *game.state().TargetGrid.find(ball);
            const ControlPoint corner = pinCorner(h.column, h.row);
            pins.append(ball > 1 ? ",[" : "[").append(std::to_string(corner.x)).append(",").append(std::to_string(corner.y)).append("]");
        }
        pins += "]";
        // Points are only worked out for a solvable puzzle; otherwise 0 is printed.
        std::printf("{\"balls\":%s,\"targets\":%s,\"pins\":%s,\"solvable\":%s,\"points\":%d,\"moves\":[",
                    places(game.state().BallGrid).c_str(), places(game.state().TargetGrid).c_str(), pins.c_str(),
                    solution.solvable ? "true" : "false", solution.solvable ? solutionPoints(solution) : 0);
        // The moves come in playing order. Each gives the hollow the ball leaves, which is where
        // the page has to be clicked, and the button to use.
        for (std::size_t i = 0; i < solution.moves.size(); ++i) {
            const SolverMove& m = solution.moves[i];
            std::printf("%s{\"ball\":%d,\"column\":%d,\"row\":%d,\"button\":\"%s\"}", i ? "," : "", m.ball,
                        m.from.column, m.from.row, m.button == MouseButton::Left ? "left" : "right");
        }
        std::printf("]}\n");
        return 0;
    }
    // An unknown word or a puzzle without a seed ends here. The text goes to the error stream, so
    // standard output carries nothing but JSON, and the code 2 tells the caller that no facts
    // came.
    std::fprintf(stderr, "usage: enginefacts axes | enginefacts controls | enginefacts puzzle SEED\n");
    return 2;
}
