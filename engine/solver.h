// Finds a shortest winning sequence of moves for a puzzle, or proves that no sequence wins.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/axis.h"
#include "engine/gamestate.h"
#include "engine/layout.h"
#include "engine/random.h"

// Budgets are indexed by ball - 1 and may lie in 0..MaxSolverBudget.
struct Puzzle {
    Position balls;
    Position targets;
    std::array<int, BallCount> budgets{StartBudget, StartBudget, StartBudget, StartBudget, StartBudget};
};

constexpr int MaxSolverBudget = 30;

struct SolverMove {
    int ball = 0; // 1..5
    Hollow from;
    MouseButton button = MouseButton::Left;
    Hollow to;
    friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

struct Solution {
    bool solvable = false;
    std::vector<SolverMove> moves;              // empty when the puzzle is already solved
    std::array<int, BallCount> budgetsLeft{};   // after the last move; the budgets given when unsolvable
    std::uint64_t positionsExamined = 0;        // how much searching the answer took
};

// Points the completion sequence adds for a solution: the bonus for a solved puzzle and the
// points for every move left.
int solutionPoints(const Solution& solution);

// The balls, targets and budgets of a game in progress.
Puzzle puzzleFromState(const GameState& state);

// Throws std::invalid_argument unless balls and targets each hold the numbers 1..5 exactly once
// and nothing else, and the budgets lie in 0..MaxSolverBudget.
void checkPuzzle(const Puzzle& puzzle);

// Moves one hollow along the axis of the hollow the ball stands on, never off the board or onto
// another ball. After each move the puzzle is solved if all balls stand on their targets;
// otherwise the round is lost if the moved ball has no budget left and is not on its target.
// The search is A* over balls and budgets, bounded below by each ball's own distance to its
// target along the axes; a Solver keeps its tables between calls, so reuse one for many puzzles.
class Solver {
public:
    Solver();
    Solution solve(const Puzzle& puzzle);

    // Moves a ball needs from one hollow to another on an empty board; -1 when it never arrives.
    static int distance(Hollow from, Hollow to);

private:
    struct Node {
        std::uint64_t key;
        std::int32_t parent;
        std::int8_t ball;   // 0..4, the ball moved to reach this node
        std::int8_t button; // 0 left, 1 right
        std::int8_t pos[BallCount];
        std::int8_t budget[BallCount];
    };

    struct Slot {
        std::uint64_t key;
        std::uint32_t stamp;
    };
    static constexpr std::size_t InitialSlots = 1 << 13;

    bool insert(std::uint64_t key);
    void growTable(std::size_t size);

    std::vector<Node> nodes_;
    std::vector<Slot> slots_;
    std::uint32_t stamp_ = 0;
    std::size_t used_ = 0;
    std::vector<std::vector<std::int32_t>> buckets_;
};

// Draws puzzles exactly as the game lays them out, from the given generator, with fresh budgets.
class PuzzleSource {
public:
    explicit PuzzleSource(RandomSource& random) : random_(random) {}
    Puzzle next();

private:
    RandomSource& random_;
};

// A position as text: five lines of five characters with the balls ('1'..'5', '.' for an empty
// hollow), then five such lines with the targets. Lines may also be separated by '/'; blank
// lines and spaces are ignored. An optional last line "budgets b1 b2 b3 b4 b5" sets the budgets.
// Throws std::invalid_argument with a description of what is wrong.
Puzzle parsePuzzle(const std::string& text);

// The two grids of a puzzle in the format parsePuzzle reads.
std::string formatPuzzle(const Puzzle& puzzle);
